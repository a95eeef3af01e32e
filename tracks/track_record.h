// The byte layout of TRACK.REC: 80-byte records, the header record holding
// the slot map, and the five-record block of each track slot. Pure functions
// on bytes, shared by the program, the demo writer and the fuzz target.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quendal::tracks {

inline constexpr int kSlots = 50;
inline constexpr std::size_t kRecordBytes = 80;
inline constexpr std::size_t kDataBytes = 75;  // bytes 75..79 of a record are never read
inline constexpr int kRecordsPerSlot = 5;
inline constexpr std::size_t kBlockBytes = kRecordsPerSlot * kRecordBytes;
// The most of TRACK.REC that the layout uses: the header record and 50 blocks.
inline constexpr std::size_t kTrackFileBytes = kRecordBytes + kSlots * kBlockBytes;
inline constexpr int kDistances = 9;
inline constexpr int kGrades = 9;
inline constexpr int kKennels = 50;
inline constexpr int kOverflowEntry = kKennels + 1;  // work entry 51 of the kennel editor

inline constexpr std::size_t kInitialsWidth = 4;
inline constexpr std::size_t kGradeWidth = 2;
inline constexpr std::size_t kLabelWidth = 5;
inline constexpr std::size_t kKennelWidth = 3;

inline constexpr int kMaxRecordTime = 9900;  // hundredths of a second
inline constexpr int kMaxLength = 4500;
inline constexpr int kMaxRating = 1000;  // tenths of a percent

inline constexpr std::string_view kTrackFileName = "TRACK.REC";

// Byte k - 1 is the signature of the track in slot k, or 0 when the slot is free.
using SlotMap = std::array<std::uint8_t, kSlots>;

// The working copy of one track. Grades and distances use positions 1..9
// (index 0 is unused); kennel entries 0 and 51 are work entries of the
// kennel editor and are never stored.
struct TrackData {
    std::string initials = std::string(kInitialsWidth, ' ');
    std::array<std::string, kGrades + 1> grade;
    std::array<std::string, kDistances + 1> distanceText;
    std::array<std::int16_t, kDistances + 1> distanceRecord{};
    std::array<std::int16_t, kDistances + 1> distanceLength{};
    std::array<std::string, kKennels + 2> kennelInitials;
    std::array<std::int16_t, kKennels + 2> kennelRating{};

    TrackData();
};

// Resets everything but the initials: blank grades and labels, zero times
// and lengths, every kennel entry (0 to 51) blank with rating 0.
void clearTrack(TrackData& track);

// The text cut or space-filled to the width.
std::string fitText(std::string_view text, std::size_t width);

// Signature (1..255) of initials space-filled to four characters: a base-27
// number of the first two characters, never 0.
std::uint8_t computeSignature(std::string_view initials);

// First file byte of a record (records numbered from 1) and of a slot's block.
constexpr std::size_t recordOffset(int record) {
    return static_cast<std::size_t>(record - 1) * kRecordBytes;
}
constexpr int firstRecordOf(int slot) {
    return 5 * slot - 3;
}
constexpr std::size_t blockOffset(int slot) {
    return recordOffset(firstRecordOf(slot));
}

// Record 1: the slot map, blanks, and blanks in the unread tail.
std::string encodeHeader(const SlotMap& map);
SlotMap decodeSlotMap(std::string_view header);

// The five records (400 bytes) of a track block.
std::string encodeTrackBlock(const TrackData& track);
// Fills initials, grades, distances and kennel entries 1 to 50 from a
// block of 400 bytes (shorter input reads as an empty track's bytes).
// Numbers are kept as stored, also outside the ranges this program writes
// (another program's 9999 or -1 is written back as it was read).
void decodeTrackBlock(std::string_view block, TrackData& track);
// The initials of a track record (bytes 0..3 of the block).
std::string decodeInitials(std::string_view block);

// The track to store when the user turned `loaded` into `edited` while the
// file came to hold `onFile` for the same track: every value the user
// changed comes from `edited`, every other one from `onFile`, so that an
// unchanged value is written back as it is on file now, and another
// program's edits of other values stay. The kennel list is one value: it is
// ranked as a whole, so it comes whole from one side.
TrackData mergeEdits(const TrackData& loaded, const TrackData& edited, const TrackData& onFile);

// Numbers inside the ranges this program writes.
constexpr bool recordTimeInRange(int value) {
    return value >= 0 && value <= kMaxRecordTime;
}
constexpr bool lengthInRange(int value) {
    return value >= 0 && value <= kMaxLength;
}
constexpr bool ratingInRange(int value) {
    return value >= 0 && value <= kMaxRating;
}

// What the bytes of the file at [offset, offset + count) stand for when the
// file does not hold them: a free slot map, and the records of an empty
// track with blank initials. A file shorter than its slot map claims reads
// as if padded with these bytes, and the writer pads a gap with them, so a
// slot's view never changes when another slot is written.
std::string missingBytes(std::size_t offset, std::size_t count);

// `got` are the bytes actually read at offset; fills the rest of count.
std::string completeRange(std::string got, std::size_t offset, std::size_t count);

}  // namespace quendal::tracks
