// Fuzzes the TRACK.REC reader with arbitrary file bytes: the slot map, every
// slot's initials and block, the display texts of what was read, kennel
// filing on the read list, and writing the track back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tracks/kennel_list.h"
#include "tracks/track_database.h"
#include "tracks/track_values.h"

namespace {

using namespace quendal::tracks;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// What the program does with one slot of the file: its initials in the
// track list, the track loaded into the editors, shown, saved and filed.
void checkSlot(TrackSource& source, int slot, std::uint8_t seed) {
    const std::string initials = readTrackInitials(source, slot).value();
    check(initials.size() == kInitialsWidth);
    TrackData track;
    check(loadTrack(source, slot, track));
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
    placeKennel(track, fitText(initials, kKennelWidth), (seed * 7) % (kMaxRating + 1));
    placeKennel(track, track.kennelInitials[1 + seed % kKennels], 0);
}

// Slots outside 1..50, and slots wholly past the end of the bytes, read as
// an empty track whatever the bytes hold: they are checked once, not for
// every input, which keeps each run down to the slots the bytes reach.
bool checkSlotsTheBytesCannotReach() {
    MemoryTrackSource none("");
    for (int slot : {0, 1, kSlots, kSlots + 1}) checkSlot(none, slot, static_cast<std::uint8_t>(slot * 37));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool unreachableSlotsChecked = checkSlotsTheBytesCannotReach();
    check(unreachableSlotsChecked);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryTrackSource source(bytes);
    const SlotMap map = readSlotMap(source).value();
    for (int slot = 1; slot <= kSlots && blockOffset(slot) < size; ++slot)
        checkSlot(source, slot, map[slot - 1]);

    const std::string text = bytes.substr(0, 16);
    (void)recordFromText(text);
    (void)lengthFromText(text);
    (void)ratingFromText(text);
    return 0;
}
