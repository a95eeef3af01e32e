// TRACK.REC: reading through a source, the slot map, and the locked
// whole-file changes.
#include "tracks/track_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quendal::tracks {
namespace {

// All that the layout defines: the header and fifty track blocks.
constexpr std::size_t kFileBytes = recordOffset(firstRecordOf(kSlots) + kRecordsPerSlot);

bool validSlot(int slot) {
    return slot >= 1 && slot <= kSlots;
}

std::optional<std::string> readComplete(TrackSource& source, std::size_t offset, std::size_t count) {
    std::optional<std::string> got = source.readRange(offset, count);
    if (!got) return std::nullopt;
    return completeRange(std::move(*got), offset, count);
}

int findIn(const SlotMap& map, std::string_view initials, auto&& initialsOf) {
    const std::string wanted = fitText(initials, kInitialsWidth);
    const std::uint8_t signature = computeSignature(wanted);
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (map[slot - 1] == signature && initialsOf(slot) == wanted) return slot;
    }
    return 0;
}

int freeSlotIn(const SlotMap& map) {
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (map[slot - 1] == 0) return slot;
    }
    return 0;
}

}  // namespace

// The file's bytes held in memory for one operation: read, checked and
// changed here, then written whole. A file shorter than a write's offset is
// first padded with the bytes a missing part stands for (see missingBytes),
// so that no other slot's view changes.
class TrackDatabase::Image {
public:
    explicit Image(std::string bytes) : bytes_(std::move(bytes)) {}

    SlotMap map() const { return decodeSlotMap(completeRange(bytes_.substr(0, kSlots), 0, kSlots)); }
    std::string initials(int slot) const {
        return decodeInitials(
            completeRange(part(blockOffset(slot), kInitialsWidth), blockOffset(slot), kInitialsWidth));
    }
    TrackData track(int slot) const {
        TrackData t;
        decodeTrackBlock(completeRange(part(blockOffset(slot), kBlockBytes), blockOffset(slot), kBlockBytes),
                         t);
        return t;
    }
    int find(std::string_view wanted) const {
        return findIn(map(), wanted, [&](int slot) { return initials(slot); });
    }
    // The slot is in use and holds a track with these initials.
    bool holds(int slot, std::string_view wanted) const {
        return validSlot(slot) && map()[slot - 1] != 0 && initials(slot) == fitText(wanted, kInitialsWidth);
    }
    void put(std::size_t offset, std::string_view bytes) {
        if (bytes_.size() < offset) bytes_ += missingBytes(bytes_.size(), offset - bytes_.size());
        bytes_.replace(offset, std::min(bytes.size(), bytes_.size() - offset), bytes);
        changed_ = true;
    }
    void putTrack(int slot, const TrackData& track, const SlotMap& map) {
        put(blockOffset(slot), encodeTrackBlock(track));
        put(0, encodeHeader(map));
    }
    bool changed() const { return changed_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string part(std::size_t offset, std::size_t count) const {
        return offset >= bytes_.size() ? std::string() : bytes_.substr(offset, count);
    }

    std::string bytes_;
    bool changed_ = false;
};

std::optional<std::string> MemoryTrackSource::readRange(std::size_t offset, std::size_t count) {
    if (offset >= bytes_.size()) return std::string();
    return bytes_.substr(offset, count);
}

std::optional<SlotMap> readSlotMap(TrackSource& source) {
    const auto header = readComplete(source, 0, kSlots);
    if (!header) return std::nullopt;
    return decodeSlotMap(*header);
}

std::optional<std::string> readTrackInitials(TrackSource& source, int slot) {
    if (!validSlot(slot)) return std::string(kInitialsWidth, ' ');
    const auto bytes = readComplete(source, blockOffset(slot), kInitialsWidth);
    if (!bytes) return std::nullopt;
    return decodeInitials(*bytes);
}

bool loadTrack(TrackSource& source, int slot, TrackData& track) {
    if (!validSlot(slot)) {
        decodeTrackBlock({}, track);
        return true;
    }
    const auto block = readComplete(source, blockOffset(slot), kBlockBytes);
    if (!block) return false;
    decodeTrackBlock(*block, track);
    return true;
}

std::filesystem::path TrackFile::path() {
    if (!module_) return path_;
    module_->askDataDisk();
    return module_->dataFile(kTrackFileName);
}

std::optional<std::string> TrackFile::readRange(std::size_t offset, std::size_t count) {
    const std::filesystem::path file = path();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // A missing file reads as an empty one, and reading does not create it:
    // the file is made by the first write, so that starting and leaving the
    // program on a write-protected disk works and leaves nothing behind.
    if (status.type() == std::filesystem::file_type::not_found) return std::string();
    if (ec || std::filesystem::is_directory(status)) return std::nullopt;
    // Without blocking: a FIFO is refused, never waited on; a device stays
    // non-blocking and gives at most `count` bytes (the change then fails:
    // LockedDataFile writes regular files alone).
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || S_ISDIR(opened.st_mode) || S_ISFIFO(opened.st_mode) ||
        S_ISSOCK(opened.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

ChangeOutcome TrackDatabase::loadSlotMap() {
    const auto map = readSlotMap(file_);
    if (!map) return ChangeOutcome::ReadFailed;
    map_ = *map;
    loaded_ = true;
    return ChangeOutcome::Done;
}

std::optional<int> TrackDatabase::findTrack(std::string_view initials) {
    const auto bytes = file_.readRange(0, kFileBytes);
    if (!bytes) return std::nullopt;
    const Image image(*bytes);
    map_ = image.map();
    loaded_ = true;
    return image.find(initials);
}

int TrackDatabase::findFreeSlot() const {
    return freeSlotIn(map_);
}

OpenedTrack TrackDatabase::openTrack(int slot, std::string_view initials) {
    OpenedTrack opened;
    opened.slot = slot;
    const auto bytes = validSlot(slot) ? file_.readRange(0, blockOffset(slot) + kBlockBytes) : std::nullopt;
    if (!bytes) {
        opened.outcome = validSlot(slot) ? ChangeOutcome::ReadFailed : ChangeOutcome::Gone;
        return opened;
    }
    const Image image(*bytes);
    map_ = image.map();
    loaded_ = true;
    if (!image.holds(slot, initials)) {
        opened.outcome = ChangeOutcome::Gone;
        return opened;
    }
    opened.track = image.track(slot);
    return opened;
}

template <class Change>
ChangeOutcome TrackDatabase::change(Change&& edit) {
    const std::filesystem::path path = file_.path();
    DataFileFault fault = DataFileFault::None;
    std::optional<LockedDataFile> locked = LockedDataFile::open(path, fault, patience_);
    // A file that cannot even be opened for writing (a folder, a device, no
    // permission) is a change that could not be written.
    if (!locked) return fault == DataFileFault::InUse ? ChangeOutcome::InUse : ChangeOutcome::WriteFailed;
    std::optional<std::string> bytes = locked->read(kTrackFileBytes);
    if (!bytes) return ChangeOutcome::ReadFailed;
    Image image(std::move(*bytes));
    map_ = image.map();  // the view follows the file, whatever the change decides
    loaded_ = true;
    const ChangeOutcome outcome = edit(image);
    if (outcome != ChangeOutcome::Done || !image.changed()) return outcome;
    const bool replaced = locked->replace(image.bytes());
    if (!replaced && !locked->replacedUnsynced()) return ChangeOutcome::WriteFailed;
    map_ = image.map();
    return replaced ? ChangeOutcome::Done : ChangeOutcome::Unsynced;
}

OpenedTrack TrackDatabase::addTrack(std::string_view initials) {
    OpenedTrack opened;
    const std::string wanted = fitText(initials, kInitialsWidth);
    opened.outcome = change([&](Image& image) {
        opened.slot = image.find(wanted);
        if (opened.slot != 0) {
            opened.track = image.track(opened.slot);  // on file by now: opened, not added
            return ChangeOutcome::Done;
        }
        opened.slot = freeSlotIn(image.map());
        if (opened.slot == 0) return ChangeOutcome::Full;
        clearTrack(opened.track);
        opened.track.initials = wanted;
        SlotMap map = image.map();
        map[opened.slot - 1] = computeSignature(wanted);
        image.putTrack(opened.slot, opened.track, map);
        opened.added = true;
        return ChangeOutcome::Done;
    });
    return opened;
}

ChangeOutcome TrackDatabase::saveTrack(int slot, const TrackData& loaded, const TrackData& edited) {
    return change([&](Image& image) {
        if (!image.holds(slot, edited.initials)) return ChangeOutcome::Gone;
        image.putTrack(slot, mergeEdits(loaded, edited, image.track(slot)), image.map());
        return ChangeOutcome::Done;
    });
}

ChangeOutcome TrackDatabase::renameTrack(int slot, std::string_view from, std::string_view to) {
    return change([&](Image& image) {
        if (!image.holds(slot, from)) return ChangeOutcome::Gone;
        if (image.find(to) != 0) return ChangeOutcome::NameTaken;
        TrackData track = image.track(slot);
        track.initials = fitText(to, kInitialsWidth);
        SlotMap map = image.map();
        map[slot - 1] = computeSignature(track.initials);
        image.putTrack(slot, track, map);
        return ChangeOutcome::Done;
    });
}

ChangeOutcome TrackDatabase::deleteTrack(int slot, std::string_view initials) {
    return change([&](Image& image) {
        if (!image.holds(slot, initials)) return ChangeOutcome::Gone;
        SlotMap map = image.map();
        map[slot - 1] = 0;
        image.put(0, encodeHeader(map));
        return ChangeOutcome::Done;
    });
}

}  // namespace quendal::tracks
