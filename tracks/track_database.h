// TRACK.REC on the data drive: the slot map this copy of the program holds,
// the reads behind the track list and the lookups, and the operations that
// change the file. Every change (add, rename, save, delete) runs inside one
// LockedDataFile: it reads the file as it is now, confirms by initials that
// the slot it was told about still holds that track, builds the new whole
// file in memory and replaces the file with it. Results are returned as
// values; nothing is thrown to the pages.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "common/change_outcome.h"
#include "common/locked_data_file.h"
#include "common/module.h"
#include "tracks/track_record.h"

namespace quendal::tracks {

// Where the bytes of the track database come from.
class TrackSource {
public:
    virtual ~TrackSource() = default;
    // The bytes at [offset, offset + count) as far as the source holds them
    // (possibly fewer, or none); nullopt when the source cannot be read.
    virtual std::optional<std::string> readRange(std::size_t offset, std::size_t count) = 0;
};

// A database image held in memory (tests, fuzzing, the readable dump).
class MemoryTrackSource : public TrackSource {
public:
    explicit MemoryTrackSource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::optional<std::string> readRange(std::size_t offset, std::size_t count) override;

private:
    std::string bytes_;
};

// Parsing of a source; slots outside 1..50 read as an empty track. nullopt
// (false) when the source cannot be read.
std::optional<SlotMap> readSlotMap(TrackSource& source);
std::optional<std::string> readTrackInitials(TrackSource& source, int slot);
bool loadTrack(TrackSource& source, int slot, TrackData& track);

// The file itself, opened afresh for every read: on the data drive of a
// module (after the data-disk check), or at a path. A missing file reads as
// an empty one, and reading never creates it.
class TrackFile : public TrackSource {
public:
    explicit TrackFile(Module& module) : module_(&module) {}
    explicit TrackFile(std::filesystem::path path) : path_(std::move(path)) {}
    std::optional<std::string> readRange(std::size_t offset, std::size_t count) override;
    // The file's path (asks for the data disk first when on a module's drive).
    std::filesystem::path path();

private:
    Module* module_ = nullptr;
    std::filesystem::path path_;
};

// What a lookup or an add gives: the slot and the track read from it.
struct OpenedTrack {
    ChangeOutcome outcome = ChangeOutcome::Done;
    int slot = 0;
    bool added = false;  // the track was not on file and has been added, empty
    TrackData track;
};

class TrackDatabase {
public:
    explicit TrackDatabase(Module& module, std::chrono::milliseconds lockPatience = kLockPatience)
        : file_(module), patience_(lockPatience) {}
    explicit TrackDatabase(std::filesystem::path file, std::chrono::milliseconds lockPatience = kLockPatience)
        : file_(std::move(file)), patience_(lockPatience) {}

    // Reads the slot map (an empty or missing file gives 50 free slots).
    // The map is read again at every lookup and inside every change, so it
    // follows what other copies of the program write.
    ChangeOutcome loadSlotMap();
    bool slotMapLoaded() const { return loaded_; }
    const SlotMap& slotMap() const { return map_; }

    // Slot (1..50) whose stored initials equal the initials, or 0; nullopt
    // when the file cannot be read.
    std::optional<int> findTrack(std::string_view initials);
    // Lowest free slot of the map held, or 0 when all are in use.
    int findFreeSlot() const;
    std::optional<std::string> readTrackInitials(int slot) { return tracks::readTrackInitials(file_, slot); }

    // The track in the slot, once the slot is confirmed to hold these initials.
    OpenedTrack openTrack(int slot, std::string_view initials);
    // The track with these initials: opened when it is on file by now,
    // otherwise added, empty, in the lowest free slot (Full when none is).
    OpenedTrack addTrack(std::string_view initials);
    // Stores the user's edits (made to `loaded`, giving `edited`) into the
    // slot, on top of what the file holds for the track now.
    ChangeOutcome saveTrack(int slot, const TrackData& loaded, const TrackData& edited);
    // Gives the track in the slot new initials; its data stays.
    ChangeOutcome renameTrack(int slot, std::string_view from, std::string_view to);
    // Frees the slot; its records stay until the slot is used again.
    ChangeOutcome deleteTrack(int slot, std::string_view initials);

    TrackFile& file() { return file_; }

private:
    class Image;
    // Runs a change inside the lock on the file as it is now; the change
    // edits the image and says whether there is anything to write.
    template <class Change>
    ChangeOutcome change(Change&& change);

    TrackFile file_;
    std::chrono::milliseconds patience_;
    SlotMap map_{};
    bool loaded_ = false;
};

}  // namespace quendal::tracks
