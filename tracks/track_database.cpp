// TRACK.REC: reading through a source, writing the file, and the slot map.
#include "tracks/track_database.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace quendal::tracks {
namespace {

bool validSlot(int slot) {
    return slot >= 1 && slot <= kSlots;
}

std::string readComplete(TrackSource& source, std::size_t offset, std::size_t count) {
    return completeRange(source.readRange(offset, count), offset, count);
}

[[noreturn]] void failed(TrackFileError::Kind kind) {
    throw TrackFileError{kind};
}

}  // namespace

std::string MemoryTrackSource::readRange(std::size_t offset, std::size_t count) {
    if (offset >= bytes_.size()) return {};
    return bytes_.substr(offset, count);
}

SlotMap readSlotMap(TrackSource& source) {
    return decodeSlotMap(readComplete(source, 0, kSlots));
}

std::string readTrackInitials(TrackSource& source, int slot) {
    if (!validSlot(slot)) return std::string(kInitialsWidth, ' ');
    return decodeInitials(readComplete(source, blockOffset(slot), kInitialsWidth));
}

void loadTrack(TrackSource& source, int slot, TrackData& track) {
    if (!validSlot(slot)) {
        decodeTrackBlock({}, track);
        return;
    }
    decodeTrackBlock(readComplete(source, blockOffset(slot), kBlockBytes), track);
}

std::string TrackFile::readRange(std::size_t offset, std::size_t count) {
    module_.askDataDisk();
    const auto path = module_.dataFile(kTrackFileName);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing file reads as an empty one, and reading does not create it:
    // the file is made by the first write, so that starting and leaving the
    // program on a write-protected disk works and leaves nothing behind.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (ec || std::filesystem::is_directory(status)) failed(TrackFileError::Kind::Read);
    std::ifstream in(path, std::ios::binary);
    if (!in) failed(TrackFileError::Kind::Read);
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) return {};
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    if (in.bad()) failed(TrackFileError::Kind::Read);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void TrackFile::writeRange(std::size_t offset, std::string_view bytes) {
    module_.askDataDisk();
    const auto path = module_.dataFile(kTrackFileName);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) failed(TrackFileError::Kind::Write);
    if (status.type() == std::filesystem::file_type::not_found) {
        std::ofstream create(path, std::ios::binary);  // opening a missing file creates it empty
        if (!create) failed(TrackFileError::Kind::Write);
    }
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!file) failed(TrackFileError::Kind::Write);
    file.seekp(0, std::ios::end);
    const std::streamoff end = file.tellp();
    if (end >= 0 && static_cast<std::size_t>(end) < offset) {
        const auto from = static_cast<std::size_t>(end);
        const std::string gap = missingBytes(from, offset - from);
        file.write(gap.data(), static_cast<std::streamsize>(gap.size()));
    }
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    if (!file) failed(TrackFileError::Kind::Write);
    file.close();
    if (file.fail()) failed(TrackFileError::Kind::Write);
}

void TrackDatabase::loadSlotMap() {
    map_ = readSlotMap(file_);
    loaded_ = true;
}

int TrackDatabase::findTrack(std::string_view initials) {
    const std::string wanted = fitText(initials, kInitialsWidth);
    const std::uint8_t signature = computeSignature(wanted);
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (map_[slot - 1] != signature) continue;
        if (readTrackInitials(slot) == wanted) return slot;
    }
    return 0;
}

int TrackDatabase::findFreeSlot() const {
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (map_[slot - 1] == 0) return slot;
    }
    return 0;
}

void TrackDatabase::saveTrack(int slot, const TrackData& track, const SlotMap& map) {
    if (!validSlot(slot)) failed(TrackFileError::Kind::Write);
    file_.writeRange(blockOffset(slot), encodeTrackBlock(track));
    saveSlotMap(map);
}

void TrackDatabase::saveSlotMap(const SlotMap& map) {
    file_.writeRange(0, encodeHeader(map));
    map_ = map;
    loaded_ = true;
}

}  // namespace quendal::tracks
