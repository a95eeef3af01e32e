// TRACK.REC byte layout: records, signatures, blank filling and damaged bytes.
#include <gtest/gtest.h>

#include "tracks/track_record.h"

namespace quendal::tracks {
namespace {

// Index counts from 0, unlike slots and table entries, which count from 1. A block shorter than
// the record's start makes substr throw, so the first layout test asserts the block size before
// cutting.
std::string recordOf(const std::string& block, int index) {
    return block.substr(index * kRecordBytes, kRecordBytes);
}

// The signature is the first letter plus 27 times the second, with A as 1, kept to its low byte:
// AB gives 1 + 2 * 27 = 55, and SP gives 19 + 16 * 27 = 451, stored as 195. NK gives 311 and so
// also 55, which means a match does not prove the name. A missing letter counts as a blank, -32,
// so A alone gives -863, or 161. MI sums to 256, whose low byte is 0, the mark of a free slot, so
// it becomes 1.
TEST(TrackSignature, BaseTwentySevenOfTheFirstTwoCharacters) {
    struct Case {
        const char* initials;
        int signature;
    } cases[] = {{"AB", 55}, {"AB  ", 55}, {"NK", 55}, {"SP", 195}, {"A", 161}, {"MI", 1}, {"", 128}};
    for (const Case& c : cases) EXPECT_EQ(computeSignature(c.initials), c.signature) << c.initials;
}

TEST(TrackRecordLayout, EmptyTrackIsInitialsBlanksAndZeros) {
    TrackData track;
    track.initials = "AB  ";
    const std::string block = encodeTrackBlock(track);
    ASSERT_EQ(block.size(), kBlockBytes);
    const std::string first = recordOf(block, 0);
    EXPECT_EQ(first.substr(0, 22), "AB  " + std::string(18, ' '));
    // Nine distance records and nine lengths, two bytes each, fill these 36 bytes.
    EXPECT_EQ(first.substr(22, 36), std::string(36, '\0'));
    EXPECT_EQ(first.substr(58, 17), std::string(17, ' '));
    EXPECT_EQ(recordOf(block, 1).substr(0, 75), std::string(75, ' '));
    EXPECT_EQ(recordOf(block, 2).substr(0, 75), std::string(75, ' '));
    EXPECT_EQ(recordOf(block, 3).substr(0, 75), std::string(75, '\0'));
    // The 25 zeros are the high byte of rating 38 and the twelve ratings 39 to 50; nine blank
    // texts of five bytes and five filler bytes follow.
    EXPECT_EQ(recordOf(block, 4).substr(0, 75), std::string(25, '\0') + std::string(50, ' '));
    // Bytes 75 to 79 are never read; this program writes blanks there.
    for (int r = 0; r < kRecordsPerSlot; ++r) EXPECT_EQ(recordOf(block, r).substr(75), "     ") << r;
}

TEST(TrackRecordLayout, FieldsSitAtTheirOffsets) {
    TrackData track;
    track.initials = "WON ";
    track.grade[1] = "AA";
    // Entries count from 1, so grade 9 starts at 4 + 8 * 2 = 20.
    track.grade[9] = "S ";
    track.distanceRecord[1] = 3045;  // 0x0BE5
    track.distanceLength[9] = 4500;  // 0x1194
    track.distanceText[1] = "5/16 ";
    track.distanceText[9] = "MAR  ";
    track.kennelInitials[1] = "RBK";
    track.kennelInitials[25] = "ZZZ";
    track.kennelInitials[26] = "YYY";
    track.kennelRating[1] = 285;
    track.kennelRating[37] = 0x0102;
    track.kennelRating[38] = 1000;
    track.kennelRating[50] = 0x0304;
    const std::string block = encodeTrackBlock(track);
    const std::string first = recordOf(block, 0);
    EXPECT_EQ(first.substr(4, 2), "AA");
    EXPECT_EQ(first.substr(20, 2), "S ");
    // Numbers are stored low byte first: 0x0BE5 becomes E5 0B.
    EXPECT_EQ(first.substr(22, 2), "\xE5\x0B");
    EXPECT_EQ(first.substr(56, 2), "\x94\x11");
    EXPECT_EQ(recordOf(block, 1).substr(0, 3), "RBK");
    EXPECT_EQ(recordOf(block, 1).substr(72, 3), "ZZZ");
    EXPECT_EQ(recordOf(block, 2).substr(0, 3), "YYY");
    const std::string ratings = recordOf(block, 3);
    const std::string rest = recordOf(block, 4);
    EXPECT_EQ(ratings.substr(0, 2), std::string("\x1D\x01", 2));
    EXPECT_EQ(ratings.substr(72, 2), "\x02\x01");
    // Entry 38 straddles the two records: low byte last in record 5k, high byte first in 5k + 1.
    EXPECT_EQ(static_cast<unsigned char>(ratings[74]), 0xE8);
    EXPECT_EQ(static_cast<unsigned char>(rest[0]), 0x03);
    // Rating 50 starts 98 bytes into the ratings; 75 of those lie in the record before, which
    // leaves offset 23 here.
    EXPECT_EQ(rest.substr(23, 2), "\x04\x03");
    EXPECT_EQ(rest.substr(25, 5), "5/16 ");
    EXPECT_EQ(rest.substr(65, 5), "MAR  ");
    EXPECT_EQ(rest.substr(70, 5), "     ");

    TrackData back;
    decodeTrackBlock(block, back);
    // Encoding the decoded track again compares every field at once, including those not checked
    // by offset.
    EXPECT_EQ(encodeTrackBlock(back), block);
    EXPECT_EQ(back.kennelRating[38], 1000);
}

TEST(TrackRecordLayout, TextsAreCutOrBlankFilledToTheirWidth) {
    TrackData track;
    track.initials = "ABCDE";
    track.grade[1] = "XYZ";
    track.distanceText[1] = "LONGER";
    track.kennelInitials[1] = "K";
    const std::string block = encodeTrackBlock(track);
    // An overlong text must not push its neighbours along: the initials stop after ABCD and the
    // grade XY follows at byte 4.
    EXPECT_EQ(block.substr(0, 6), "ABCDXY");
    EXPECT_EQ(recordOf(block, 1).substr(0, 4), "K   ");
    // The sixth byte is the first blank of distance text 2.
    EXPECT_EQ(recordOf(block, 4).substr(25, 6), "LONGE ");
}

TEST(TrackRecordLayout, HeaderIsTheSlotMapThenBlanks) {
    SlotMap map{};
    map[0] = 55;
    map[49] = 1;
    const std::string header = encodeHeader(map);
    ASSERT_EQ(header.size(), kRecordBytes);
    EXPECT_EQ(static_cast<unsigned char>(header[0]), 55);
    // Slot n has its signature at byte n - 1, and unused slots hold zero bytes, not blanks.
    EXPECT_EQ(header.substr(1, 48), std::string(48, '\0'));
    EXPECT_EQ(static_cast<unsigned char>(header[49]), 1);
    EXPECT_EQ(header.substr(50, 30), std::string(30, ' '));
    EXPECT_EQ(decodeSlotMap(header), map);
}

TEST(TrackRecordDamage, ShortBlockReadsAsAnEmptyTrackBeyondItsEnd) {
    TrackData track;
    track.initials = "AB  ";
    track.distanceRecord[1] = 3045;
    track.kennelRating[1] = 500;
    const std::string block = encodeTrackBlock(track);
    // The lengths cut inside the initials, just before the first distance record, at the end of
    // the first record and inside the last one.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{2}, std::size_t{22}, std::size_t{80}, std::size_t{333}}) {
        TrackData got;
        decodeTrackBlock(block.substr(0, length), got);
        EXPECT_EQ(got.initials, fitText(block.substr(0, std::min<std::size_t>(length, 4)), 4)) << length;
        // The number takes bytes 22 and 23, so 24 bytes are the fewest that hold it whole.
        EXPECT_EQ(got.distanceRecord[1], length >= 24 ? 3045 : 0) << length;
        EXPECT_EQ(got.kennelRating[1], length >= 322 ? 500 : 0) << length;
        EXPECT_EQ(got.grade[5], "  ");
    }
}

// Numbers this program never writes are another program's: they are kept
// as stored, and written back as they were read.
TEST(TrackRecordDamage, OutOfRangeNumbersAreKeptAsRead) {
    TrackData track;
    track.distanceRecord[1] = 9901;
    // Stored as FF FF and read back as -1, so the two bytes are a signed number.
    track.distanceRecord[2] = -1;
    track.distanceRecord[3] = 9900;
    track.distanceLength[1] = 4501;
    track.distanceLength[2] = 4500;
    track.kennelRating[1] = 9999;
    track.kennelRating[2] = -5;
    track.kennelRating[3] = 1000;
    const std::string block = encodeTrackBlock(track);
    TrackData got;
    decodeTrackBlock(block, got);
    EXPECT_EQ(got.distanceRecord[1], 9901);
    EXPECT_EQ(got.distanceRecord[2], -1);
    EXPECT_EQ(got.distanceRecord[3], 9900);
    EXPECT_EQ(got.distanceLength[1], 4501);
    EXPECT_EQ(got.distanceLength[2], 4500);
    EXPECT_EQ(got.kennelRating[1], 9999);
    EXPECT_EQ(got.kennelRating[2], -5);
    EXPECT_EQ(got.kennelRating[3], 1000);
    // Equal bytes show that a load and save without edits does not clamp or reset these numbers.
    EXPECT_EQ(encodeTrackBlock(got), block);
}

// A save takes what the user changed from the edited copy and everything
// else from the file as it is now.
TEST(TrackRecordMerge, EditedValuesOverWhatTheFileHoldsNow) {
    TrackData loaded;
    loaded.initials = "AB  ";
    loaded.distanceRecord[1] = 3045;
    loaded.kennelInitials[1] = "OLD";
    loaded.kennelRating[1] = 300;
    TrackData edited = loaded;
    edited.grade[2] = "A ";
    edited.distanceLength[1] = 550;
    TrackData onFile = loaded;
    onFile.grade[3] = "B ";           // another program's edit
    onFile.distanceRecord[1] = 9999;  // ... and another, of a value this user left alone
    onFile.kennelInitials[2] = "NEW";
    onFile.kennelRating[2] = 200;
    // Outside the kennel list, each entry is compared between loaded and edited: where they differ
    // the edit wins, otherwise the value on file stays.
    TrackData merged = mergeEdits(loaded, edited, onFile);
    EXPECT_EQ(merged.grade[2], "A ");
    EXPECT_EQ(merged.grade[3], "B ");
    EXPECT_EQ(merged.distanceLength[1], 550);
    EXPECT_EQ(merged.distanceRecord[1], 9999);
    EXPECT_EQ(merged.kennelInitials[2], "NEW");  // the kennels were not edited here
    // An edited kennel list comes whole from the edit.
    edited.kennelRating[1] = 400;
    merged = mergeEdits(loaded, edited, onFile);
    EXPECT_EQ(merged.kennelRating[1], 400);
    // Changing one rating takes initials and ratings together from the edit, so the NEW kennel on
    // file gives way to the blank entry the user had.
    EXPECT_EQ(merged.kennelInitials[2], "   ");
    EXPECT_EQ(merged.grade[3], "B ");
}

TEST(TrackRecordDamage, MissingBytesFollowTheLayoutOfAnEmptyFile) {
    EXPECT_EQ(missingBytes(0, 80), encodeHeader(SlotMap{}));
    EXPECT_EQ(missingBytes(blockOffset(7), kBlockBytes), encodeTrackBlock(TrackData{}));
    // Offset 100 falls in the second record, among the kennel initials, so these bytes are blanks
    // where a number field would give zeros.
    EXPECT_EQ(missingBytes(blockOffset(2) + 100, 10), encodeTrackBlock(TrackData{}).substr(100, 10));
    // Ranges that cross records: the header into slot 1, and one slot into the next.
    const std::string emptyFile =
        encodeHeader(SlotMap{}) + encodeTrackBlock(TrackData{}) + encodeTrackBlock(TrackData{});
    EXPECT_EQ(missingBytes(30, emptyFile.size() - 30), emptyFile.substr(30));
    // Only three bytes of slot 1 remain after offset 397; the other 167 run through two records of
    // slot 2 into its third.
    EXPECT_EQ(missingBytes(blockOffset(1) + 397, 170), emptyFile.substr(blockOffset(1) + 397, 170));
    EXPECT_EQ(missingBytes(5, 0), "");
    // The two bytes present are kept and the three missing ones come from the empty slot map. The
    // explicit length keeps the zeros, which would otherwise end the literal after AB.
    EXPECT_EQ(completeRange("AB", 0, 5), std::string("AB\0\0\0", 5));
}

}  // namespace
}  // namespace quendal::tracks
