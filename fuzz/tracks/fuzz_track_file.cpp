// Fuzzes the TRACK.REC reader with arbitrary file bytes: the slot map, every
// slot's initials and block, the display texts of what was read, kennel
// filing on the read list, and writing the track back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tracks/kennel_list.h"
#include "tracks/track_database.h"
#include "tracks/track_values.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendal::tracks;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryTrackSource source(bytes);
    const SlotMap map = readSlotMap(source);
    // Slots wholly past the end of the bytes all read alike: one of them is enough.
    const int lastSlot = static_cast<int>(std::min<std::size_t>(kSlots, size / kBlockBytes + 1));
    for (int slot = 0; slot <= kSlots + 1; ++slot) {
        if (slot > lastSlot && slot != kSlots && slot != kSlots + 1) continue;
        const std::string initials = readTrackInitials(source, slot);
        check(initials.size() == kInitialsWidth);
        TrackData track;
        loadTrack(source, slot, track);
        check(track.initials == initials);
        for (int i = 1; i <= kDistances; ++i) {
            check(formatRecord(track.distanceRecord[i]).size() == 5);
            check(formatLength(track.distanceLength[i]).size() == 4);
        }
        for (int j = 1; j <= kKennels; ++j) check(kennelEntryText(track, j).size() == 11);

        // What is read, written back, reads the same.
        const std::string block = encodeTrackBlock(track);
        TrackData again;
        decodeTrackBlock(block, again);
        check(encodeTrackBlock(again) == block);

        // Filing kennels into a list read from any bytes stays in bounds.
        const std::uint8_t seed = slot >= 1 && slot <= kSlots ? map[slot - 1] : 0;
        placeKennel(track, fitText(initials, kKennelWidth), (seed * 7) % (kMaxRating + 1));
        placeKennel(track, track.kennelInitials[1 + seed % kKennels], 0);
    }
    const std::string text = bytes.substr(0, 16);
    (void)recordFromText(text);
    (void)lengthFromText(text);
    (void)ratingFromText(text);
    return 0;
}
