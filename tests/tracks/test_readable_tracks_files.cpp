// TRACK.REC to readable text and back: every byte the layout defines comes
// back, for the demo file, damaged files and random bytes; the text's form;
// what import refuses.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "common/locked_data_file.h"
#include "tests/tracks/tracks_test_support.h"
#include "tracks/readable_tracks.h"
#include "tracks/readable_tracks_files.h"

namespace quendal::tracks {
namespace {

using quendal::test_support::readFile;
using quendal::test_support::writeFile;
using test_support::trackNamed;

struct ReadableTracksFiles : ::testing::Test {
    quendal::test_support::TempFolder folder;
    std::filesystem::path original = folder / "TRACK.REC";
    std::filesystem::path text = folder / "tracks.txt";
    std::filesystem::path rebuilt = folder / "REBUILT.REC";

    // Export of the bytes, then import of the text into a new file.
    ::testing::AssertionResult roundTrip(const std::string& bytes, std::string* exported = nullptr) {
        writeFile(original, bytes);
        std::ostringstream out, err;
        if (!exportTracks(original, out, err))
            return ::testing::AssertionFailure() << "export: " << err.str();
        writeFile(text, out.str());
        if (exported) *exported = out.str();
        std::filesystem::remove(rebuilt);
        if (!importTracks(text, rebuilt, false, err))
            return ::testing::AssertionFailure() << "import: " << err.str() << "\n" << out.str();
        if (readFile(rebuilt) != canonicalTrackFile(bytes))
            return ::testing::AssertionFailure() << "the rebuilt file differs; the text:\n" << out.str();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ReadableTracksFiles, TheDemoFileComesBackByteForByte) {
    const std::string demo = buildTrackFile(test_support::tracksOf(readFile(QUENDAL_DEMO_TRACKS)));
    ASSERT_TRUE(roundTrip(demo));
    EXPECT_EQ(readFile(rebuilt), demo);
}

// A file another program wrote: numbers out of range, bytes of every kind in
// the texts, a free slot between used ones, a slot-map byte that is not the
// initials' signature, blank and repeated initials, a kennel list out of
// rank, junk in the bytes nobody reads.
std::string damagedFile() {
    TrackData a = trackNamed("WON");
    a.distanceText[1] = std::string("5/16\0", 5);
    a.distanceRecord[1] = 9999;
    a.distanceLength[1] = -1;
    a.distanceRecord[2] = 3045;
    a.distanceLength[2] = 32767;
    a.grade[1] = "a\"";
    a.grade[2] = "\\x";
    a.grade[3] = " \x01";
    a.grade[4] = "\x7F\xFF";
    a.kennelInitials[1] = "TOP";
    a.kennelRating[1] = 1200;
    a.kennelInitials[2] = "\x82t ";
    a.kennelRating[2] = 500;
    TrackData b = trackNamed("    ");  // blank initials in a slot in use
    b.kennelInitials[1] = "ZZZ";       // out of rank: a lower rating first, a gap, a repeat
    b.kennelRating[1] = 100;
    b.kennelInitials[3] = "AAA";
    b.kennelRating[3] = 900;
    b.kennelInitials[4] = "ZZZ";
    b.kennelRating[4] = 0;
    b.kennelRating[5] = 77;           // blank initials with a rating
    TrackData c = trackNamed("WON");  // the same initials again
    c.distanceText[9] = "M  R ";
    SlotMap map{};
    map[0] = computeSignature("WON");
    map[2] = 9;
    map[3] = computeSignature("WON");
    std::string bytes = encodeHeader(map) + encodeTrackBlock(a) + encodeTrackBlock(trackNamed("OLD")) +
                        encodeTrackBlock(b) + encodeTrackBlock(c) + "tail";
    for (std::size_t r = 0; r < bytes.size() / kRecordBytes; ++r) bytes[r * kRecordBytes + 77] = '!';
    bytes[60] = '?';  // a pad of the header
    return bytes;
}

TEST_F(ReadableTracksFiles, DamagedFilesComeBackAsTheLayoutDefinesThem) {
    const std::string bytes = damagedFile();
    std::string exported;
    ASSERT_TRUE(roundTrip(bytes, &exported));
    // Every value of every slot in use came back as stored.
    const std::string back = readFile(rebuilt);
    for (int slot : {1, 3, 4}) {
        EXPECT_EQ(encodeTrackBlock(test_support::trackIn(back, slot)),
                  encodeTrackBlock(test_support::trackIn(bytes, slot)))
            << slot;
    }
    EXPECT_EQ(test_support::slotMapIn(back), test_support::slotMapIn(bytes));
    // The text says how: stored numbers, escapes, glyphs, places and entries.
    for (const char* line :
         {"track WON slot 1\n", "distance 1 5/16\\x00 =9999 =-1\n", "distance 2 \"\" 30.45 =32767\n",
          "grade 1 \\x61\\x22\n", "grade 2 \\x5C\\x78\n", "grade 3 \" \u263a\"\n", "grade 4 \u2302\u00a0\n",
          "kennel TOP =1200\n", "kennel \u00e9\\x74 50.0\n", "track \"\" slot 3 signature 9\n",
          "entry 1 ZZZ 10.0\n", "entry 4 ZZZ 0.0\n", "entry 5 \"\" 7.7\n", "track WON slot 4\n",
          "distance 9 \"M  R\" 0.00 0\n"}) {
        EXPECT_NE(exported.find(line), std::string::npos) << line << "\n" << exported;
    }
    EXPECT_EQ(exported.find("OLD"), std::string::npos);  // a free slot's records are not the database
}

TEST_F(ReadableTracksFiles, RandomFilesComeBack) {
    std::mt19937 random(11);
    for (std::size_t length : {std::size_t{0}, std::size_t{49}, std::size_t{700}, std::size_t{20080}}) {
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        EXPECT_TRUE(roundTrip(bytes)) << length;
    }
}

TEST_F(ReadableTracksFiles, ImportRefusesAndWritesNothing) {
    writeFile(text, "track AB\ngrade 1 AA\n");
    std::ostringstream err;
    ASSERT_TRUE(importTracks(text, rebuilt, false, err)) << err.str();
    const std::string first = readFile(rebuilt);
    TrackData ab = trackNamed("AB");
    ab.grade[1] = "AA";
    EXPECT_EQ(first, buildTrackFile(std::vector<TrackData>{ab}));

    // An existing file with tracks is replaced only with force.
    writeFile(text, "track SP\n");
    EXPECT_FALSE(importTracks(text, rebuilt, false, err));
    EXPECT_EQ(err.str(), rebuilt.string() + ": already holds tracks; replacing it needs force (--force)\n");
    EXPECT_EQ(readFile(rebuilt), first);
    EXPECT_TRUE(importTracks(text, rebuilt, true, err));
    EXPECT_EQ(readFile(rebuilt), buildTrackFile({trackNamed("SP")}));

    struct Case {
        const char* source;
        const char* error;
    } cases[] = {
        {"track AB\ndistance 1 X 120 5\n", "line 2, distance: the record time must be 0 to 99 seconds"},
        {"track AB\ndistance 1 X =99999 5\n",
         "line 2, distance: a stored number (=N) must be a whole number from -32768 to 32767"},
        {"track AB slot 51\n", "line 1, track: expected: track INITIALS slot 1-50 signature 1-255"},
        {"track AB slot 2\ntrack CD slot 2\n", "line 2, track: slot 2 is given twice"},
        {"track AB\ngrade 1 \xff\n",
         "line 2, grade: a text is not UTF-8, or holds a character that code page 437 cannot show"},
        {"track AB\nentry 51 X 1\n",
         "line 2, entry: expected: entry 1-50 INITIALS (up to 3 characters) PERCENT or STARTS,WINS"},
    };
    const std::filesystem::path fresh = folder / "FRESH.REC";
    for (const Case& c : cases) {
        writeFile(text, c.source);
        std::ostringstream why;
        EXPECT_FALSE(importTracks(text, fresh, false, why)) << c.source;
        EXPECT_EQ(why.str(), text.string() + ", " + c.error + "\n") << c.source;
        EXPECT_FALSE(std::filesystem::exists(fresh)) << c.source;
    }

    // A file another program holds is left alone.
    DataFileFault fault = DataFileFault::None;
    std::optional<LockedDataFile> other = LockedDataFile::open(rebuilt, fault);
    ASSERT_TRUE(other);
    std::ostringstream busy;
    writeFile(text, "track NK\n");
    EXPECT_FALSE(importTracks(text, rebuilt, true, busy));
    EXPECT_EQ(busy.str(), rebuilt.string() + ": in use by another program; try again\n");
    EXPECT_EQ(readFile(rebuilt), buildTrackFile({trackNamed("SP")}));
}

TEST_F(ReadableTracksFiles, ImportReplacesWithoutForceOnlyAFileThatHoldsNoTrack) {
    writeFile(text, "track NEW\n");
    const std::string imported = buildTrackFile({trackNamed("NEW")});
    SlotMap lastInUse{};
    lastInUse[kSlots - 1] = computeSignature("END");
    struct Case {
        const char* what;
        std::string bytes;
        bool replaced;
    } cases[] = {
        {"every slot free, stale records behind",
         encodeHeader(SlotMap{}) + encodeTrackBlock(trackNamed("OLD")), true},
        {"a slot map cut short, all of it free", std::string(20, '\0'), true},
        {"only the last slot in use", encodeHeader(lastInUse), false},
        // Read only as far as the layout goes; nothing past it is kept.
        {"free slots and bytes past the largest layout",
         encodeHeader(SlotMap{}) + std::string(kTrackFileBytes, 'x'), true},
    };
    for (const Case& c : cases) {
        writeFile(rebuilt, c.bytes);
        std::ostringstream err;
        EXPECT_EQ(importTracks(text, rebuilt, false, err), c.replaced) << c.what << ": " << err.str();
        EXPECT_EQ(readFile(rebuilt), c.replaced ? imported : c.bytes) << c.what;
        EXPECT_EQ(err.str(), c.replaced ? ""
                                        : rebuilt.string() +
                                              ": already holds tracks; replacing it needs force (--force)\n")
            << c.what;
    }
}

TEST_F(ReadableTracksFiles, ExportNamesAFileItCannotRead) {
    std::ostringstream out, err;
    EXPECT_FALSE(exportTracks(folder / "NONE.REC", out, err));
    EXPECT_EQ(err.str(), (folder / "NONE.REC").string() + ": cannot be read\n");
    std::filesystem::create_directory(folder / "DIR.REC");
    std::ostringstream err2;
    EXPECT_FALSE(exportTracks(folder / "DIR.REC", out, err2));
    EXPECT_EQ(err2.str(), (folder / "DIR.REC").string() + ": not a file\n");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace quendal::tracks
