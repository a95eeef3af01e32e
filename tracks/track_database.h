// TRACK.REC on the data drive: the slot map kept for the run and the file
// operations on it. Each operation asks for the data disk, opens the file,
// reads or writes and closes it again. Reading goes through TrackSource, so
// bytes held in memory are parsed by exactly the same code as the file.
#pragma once

#include <cstddef>
#include <string>

#include "common/module.h"
#include "tracks/track_record.h"

namespace quendal::tracks {

// A file operation that failed: the file could not be read, or not written.
struct TrackFileError {
    enum class Kind { Read, Write };
    Kind kind;
};

// Where the bytes of the track database come from.
class TrackSource {
public:
    virtual ~TrackSource() = default;
    // The bytes at [offset, offset + count) as far as the source holds them
    // (possibly fewer, or none). Throws TrackFileError when it cannot be read.
    virtual std::string readRange(std::size_t offset, std::size_t count) = 0;
};

// A database image held in memory (tests, fuzzing).
class MemoryTrackSource : public TrackSource {
public:
    explicit MemoryTrackSource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string readRange(std::size_t offset, std::size_t count) override;

private:
    std::string bytes_;
};

// Parsing of a source; slots outside 1..50 read as an empty track.
SlotMap readSlotMap(TrackSource& source);
std::string readTrackInitials(TrackSource& source, int slot);
void loadTrack(TrackSource& source, int slot, TrackData& track);

// The file on the data drive, opened afresh for every operation.
class TrackFile : public TrackSource {
public:
    explicit TrackFile(Module& module) : module_(module) {}
    std::string readRange(std::size_t offset, std::size_t count) override;
    // Writes the bytes at offset. A file shorter than offset is first padded
    // with the bytes a missing part stands for (see missingBytes). Throws
    // TrackFileError (Write) unless every byte reached the file.
    void writeRange(std::size_t offset, std::string_view bytes);

private:
    Module& module_;
};

// The slot map of the run, true to the file at all times: it changes only
// after the write that carries the change has succeeded.
class TrackDatabase {
public:
    explicit TrackDatabase(Module& module) : file_(module) {}

    // Reads the slot map (an empty or missing file gives 50 free slots).
    void loadSlotMap();
    bool slotMapLoaded() const { return loaded_; }
    const SlotMap& slotMap() const { return map_; }

    // Slot (1..50) whose stored initials equal the initials, or 0.
    int findTrack(std::string_view initials);
    // Lowest free slot, or 0 when all are in use.
    int findFreeSlot() const;
    std::string readTrackInitials(int slot) { return tracks::readTrackInitials(file_, slot); }
    void loadTrack(int slot, TrackData& track) { tracks::loadTrack(file_, slot, track); }

    // Writes the track's block into its slot, then the header with `map`;
    // `map` becomes the slot map once both writes have succeeded.
    void saveTrack(int slot, const TrackData& track, const SlotMap& map);
    // Writes the header alone with `map`, which then becomes the slot map.
    void saveSlotMap(const SlotMap& map);

    TrackFile& file() { return file_; }

private:
    TrackFile file_;
    SlotMap map_{};
    bool loaded_ = false;
};

}  // namespace quendal::tracks
