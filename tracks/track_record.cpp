// TRACK.REC records: encoding and decoding of the header and track blocks.
#include "tracks/track_record.h"

#include <algorithm>

namespace quendal::tracks {
namespace {

// Offsets into the first record of a block, which must agree with the order in which
// encodeTrackBlock appends the fields. The two-byte times fill 22 to 39, nine of them, and the
// lengths start at 40.
constexpr std::size_t kGradesAt = 4;
constexpr std::size_t kTimesAt = 22;
constexpr std::size_t kLengthsAt = 40;
// Counted in the 150 joined data bytes of records 3 and 4, not in the block: the labels follow the
// two-byte ratings of 50 kennels.
constexpr std::size_t kRatingBlockLabelsAt = 100;

void putInt16(std::string& bytes, std::int16_t value) {
    // Low byte first, in two's complement: -2 is 0xFFFE and is stored as FE FF.
    const auto bits = static_cast<std::uint16_t>(value);
    bytes += static_cast<char>(bits & 0xFF);
    bytes += static_cast<char>(bits >> 8);
}

std::int16_t getInt16(std::string_view bytes, std::size_t at) {
    // Going through an unsigned byte keeps a low byte of 0x80 or more from being sign-extended
    // over the high byte.
    const auto low = static_cast<std::uint8_t>(bytes[at]);
    const auto high = static_cast<std::uint8_t>(bytes[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// A record from up to 75 data bytes: space-filled to 80. Bytes 75 to 79
// are never read; they are written as blanks, like the rest of the padding.
std::string record(std::string_view data) {
    return fitText(data.substr(0, kDataBytes), kRecordBytes);
}

// The 150-byte block made of the data bytes of two consecutive records.
std::string joinedData(std::string_view block, int firstRecord) {
    // Records count from 0 within the block. For firstRecord 1 this takes bytes 80 to 154 and 160
    // to 234, leaving out the five padding bytes between them.
    const std::size_t at = static_cast<std::size_t>(firstRecord) * kRecordBytes;
    return std::string(block.substr(at, kDataBytes)) +
           std::string(block.substr(at + kRecordBytes, kDataBytes));
}

const std::string& emptyBlock() {
    // Built once, on first use. encodeTrackBlock must not come to depend on missingBytes, which
    // reads this block: the initialization would then re-enter itself.
    static const std::string bytes = encodeTrackBlock(TrackData{});
    return bytes;
}

const std::string& emptyHeader() {
    static const std::string bytes = encodeHeader(SlotMap{});
    return bytes;
}

}  // namespace

TrackData::TrackData() {
    clearTrack(*this);
}

// Leaves the initials as they are; addTrack sets them itself after this call. Element 0 of the
// arrays, which the 1-based loops pass over, is cleared as well.
void clearTrack(TrackData& track) {
    for (auto& g : track.grade) g.assign(kGradeWidth, ' ');
    for (auto& d : track.distanceText) d.assign(kLabelWidth, ' ');
    track.distanceRecord.fill(0);
    track.distanceLength.fill(0);
    for (auto& k : track.kennelInitials) k.assign(kKennelWidth, ' ');
    track.kennelRating.fill(0);
}

std::string fitText(std::string_view text, std::size_t width) {
    // Cuts or pads on the right: at width 4, "AB" gains two spaces and "ABCDE" loses its E.
    std::string fitted(text.substr(0, width));
    fitted.resize(width, ' ');
    return fitted;
}

std::uint8_t computeSignature(std::string_view initials) {
    const std::string filled = fitText(initials, kInitialsWidth);
    const int c1 = static_cast<std::uint8_t>(filled[0]);
    const int c2 = static_cast<std::uint8_t>(filled[1]);
    // For "AB" this is 65 + 27 * 66 - 1792 = 55. For two blanks it is -896, whose remainder in C++
    // is -128, and the next line brings that to 128.
    int h = (c1 + 27 * c2 - 1792) % 256;
    if (h < 0) h += 256;
    // 0 marks a free slot in the map, so a track whose sum comes to 0 gets 1. Different initials
    // can share a signature, which is why lookups compare the initials too.
    return static_cast<std::uint8_t>(h == 0 ? 1 : h);
}

std::string encodeHeader(const SlotMap& map) {
    return record(std::string_view(reinterpret_cast<const char*>(map.data()), map.size()));
}

SlotMap decodeSlotMap(std::string_view header) {
    SlotMap map{};
    // Slots beyond a short header keep the 0 they start with and so read as free.
    for (std::size_t i = 0; i < map.size() && i < header.size(); ++i)
        map[i] = static_cast<std::uint8_t>(header[i]);
    return map;
}

std::string encodeTrackBlock(const TrackData& track) {
    std::string first = fitText(track.initials, kInitialsWidth);
    for (int i = 1; i <= kGrades; ++i) first += fitText(track.grade[i], kGradeWidth);
    for (int i = 1; i <= kDistances; ++i) putInt16(first, track.distanceRecord[i]);
    for (int i = 1; i <= kDistances; ++i) putInt16(first, track.distanceLength[i]);

    std::string kennels;
    for (int j = 1; j <= kKennels; ++j) kennels += fitText(track.kennelInitials[j], kKennelWidth);

    std::string ratings;
    for (int j = 1; j <= kKennels; ++j) putInt16(ratings, track.kennelRating[j]);
    for (int i = 1; i <= kDistances; ++i) ratings += fitText(track.distanceText[i], kLabelWidth);

    const std::string_view k(kennels), r(ratings);
    // Five records of 80 bytes. The kennel initials and the ratings with labels are each longer
    // than one record's 75 data bytes, so they run on into the next record, and a field may be
    // split between the two.
    return record(first) + record(k.substr(0, kDataBytes)) + record(k.substr(kDataBytes)) +
           record(r.substr(0, kDataBytes)) + record(r.substr(kDataBytes));
}

void decodeTrackBlock(std::string_view bytes, TrackData& track) {
    // Short input is completed as if it stood in slot 1. That serves any slot, because the empty
    // block is the same for all; empty input gives an empty track.
    const std::string block =
        completeRange(std::string(bytes.substr(0, kBlockBytes)), blockOffset(1), kBlockBytes);
    const std::string_view first(block);
    track.initials = std::string(first.substr(0, kInitialsWidth));
    // One loop reads grades, times and lengths, so it relies on there being as many grades as
    // distances.
    for (int i = 1; i <= kGrades; ++i) {
        track.grade[i] = std::string(first.substr(kGradesAt + kGradeWidth * (i - 1), kGradeWidth));
        track.distanceRecord[i] = getInt16(first, kTimesAt + 2 * (i - 1));
        track.distanceLength[i] = getInt16(first, kLengthsAt + 2 * (i - 1));
    }
    const std::string kennels = joinedData(block, 1);
    // Joining comes before decoding because a rating can straddle two records: rating 38 starts at
    // byte 74, so its low byte ends record 3 and its high byte begins record 4.
    const std::string ratings = joinedData(block, 3);
    for (int j = 1; j <= kKennels; ++j) {
        track.kennelInitials[j] = kennels.substr(kKennelWidth * (j - 1), kKennelWidth);
        track.kennelRating[j] = getInt16(ratings, 2 * (j - 1));
    }
    for (int i = 1; i <= kDistances; ++i)
        track.distanceText[i] = ratings.substr(kRatingBlockLabelsAt + kLabelWidth * (i - 1), kLabelWidth);
}

TrackData mergeEdits(const TrackData& loaded, const TrackData& edited, const TrackData& onFile) {
    // Starting from the file keeps its initials and each field the user left alone, including what
    // another copy has saved since the track was loaded.
    TrackData merged = onFile;
    auto take = [](const auto& was, const auto& now, auto& into) {
        if (now != was) into = now;
    };
    for (int i = 1; i <= kGrades; ++i) take(loaded.grade[i], edited.grade[i], merged.grade[i]);
    for (int i = 1; i <= kDistances; ++i) {
        take(loaded.distanceText[i], edited.distanceText[i], merged.distanceText[i]);
        take(loaded.distanceRecord[i], edited.distanceRecord[i], merged.distanceRecord[i]);
        take(loaded.distanceLength[i], edited.distanceLength[i], merged.distanceLength[i]);
    }
    bool kennelsEdited = false;
    for (int j = 1; j <= kKennels; ++j) {
        kennelsEdited = kennelsEdited || loaded.kennelInitials[j] != edited.kennelInitials[j] ||
                        loaded.kennelRating[j] != edited.kennelRating[j];
    }
    // The kennel list is taken whole, since a single change can shift other entries and a mix by
    // position could repeat or lose a kennel. Once the user has edited it, the list on file is
    // replaced.
    if (kennelsEdited) {
        merged.kennelInitials = edited.kennelInitials;
        merged.kennelRating = edited.kennelRating;
    }
    return merged;
}

std::string decodeInitials(std::string_view block) {
    return completeRange(std::string(block.substr(0, kInitialsWidth)), blockOffset(1), kInitialsWidth);
}

std::string missingBytes(std::size_t offset, std::size_t count) {
    // Copied a record's run at a time: the bytes of one record come from
    // one place (the empty header, or the matching record of an empty block).
    std::string bytes;
    bytes.reserve(count);
    const std::size_t end = offset + count;
    for (std::size_t at = offset; at < end;) {
        const std::size_t recordIndex = at / kRecordBytes;
        const std::size_t position = at % kRecordBytes;
        // A run stops at the end of the record or of the request, whichever comes first. From
        // offset 70 for 20 bytes, the first run takes 10 from the header and the second 10 from an
        // empty block's first record.
        const std::size_t run = std::min(kRecordBytes - position, end - at);
        const std::string_view from =
            recordIndex == 0
                ? std::string_view(emptyHeader())
                : std::string_view(emptyBlock()).substr(((recordIndex - 1) % kRecordsPerSlot) * kRecordBytes);
        bytes.append(from.substr(position, run));
        at += run;
    }
    return bytes;
}

std::string completeRange(std::string got, std::size_t offset, std::size_t count) {
    if (got.size() > count) got.resize(count);
    // The bytes in hand belong at the start of the range, so filling begins right after them: 100
    // bytes got of 400 at offset 80 are followed by the 300 that belong at 180.
    got += missingBytes(offset + got.size(), count - got.size());
    return got;
}

}  // namespace quendal::tracks
