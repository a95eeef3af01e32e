// Fuzzes TrackFile's reads of a real file on disk: the bytes are written to
// a file, and the slot map, every slot's initials and every track read from
// it agree with the same bytes read from memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tracks/track_database.h"

namespace {

using namespace quendal::tracks;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// One file for the whole run, rewritten for every input.
const std::filesystem::path& trackFilePath() {
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-track-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        check(fd >= 0);
        ::close(fd);
        std::atexit([] { std::filesystem::remove(trackFilePath()); });
        return std::filesystem::path(pattern);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(trackFilePath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        check(static_cast<bool>(out));
    }
    TrackFile file(trackFilePath());
    MemoryTrackSource memory(bytes);

    const auto onDisk = readSlotMap(file);
    check(onDisk.has_value() && *onDisk == *readSlotMap(memory));
    // Ranges anywhere, also past the end and across records.
    const std::size_t offset = size == 0 ? 0 : data[0] * 97u;
    const auto range = file.readRange(offset, 123);
    check(range.has_value() && *range == *memory.readRange(offset, 123));
    for (int slot = 1; slot <= kSlots && blockOffset(slot) <= size; ++slot) {
        check(readTrackInitials(file, slot) == readTrackInitials(memory, slot));
        TrackData fromDisk, fromMemory;
        check(loadTrack(file, slot, fromDisk) && loadTrack(memory, slot, fromMemory));
        check(encodeTrackBlock(fromDisk) == encodeTrackBlock(fromMemory));
    }
    return 0;
}
