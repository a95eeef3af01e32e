// The readable text of TRACK.REC and the TRACK.REC built from it.
#include <gtest/gtest.h>

#include "tests/tracks/tracks_test_support.h"
#include "tracks/readable_tracks.h"

namespace quendal::tracks {
namespace {

using test_support::slotMapIn;
using test_support::trackIn;

TEST(ReadableTracks, StatementsFillTheTracksInOrder) {
    // The source mixes a CRLF and LF line ends, a comment and a blank line, and types its initials
    // and grade in lower case. They come back in capitals, with the track's initials padded to
    // four characters.
    const char* source =
        "# comment\r\n"
        "track won\n"
        "grade 1 aa\n"
        "distance 9 \"3 / 8\" 37.21 660\n"
        "kennel rbk 28.5\n"
        "kennel ols 19,5\n"
        "\n"
        "track SP\n";
    const auto tracks = test_support::tracksOf(source);
    ASSERT_EQ(tracks.size(), 2u);
    const TrackData& won = tracks[0];
    EXPECT_EQ(won.initials, "WON ");
    EXPECT_EQ(won.grade[1], "AA");
    EXPECT_EQ(won.distanceText[9], "3 / 8");
    // Times are stored in hundredths of a second, so 37.21 becomes 3721.
    EXPECT_EQ(won.distanceRecord[9], 3721);
    EXPECT_EQ(won.distanceLength[9], 660);
    EXPECT_EQ(won.kennelInitials[1], "RBK");
    EXPECT_EQ(won.kennelInitials[2], "OLS");
    // Ratings are in tenths of a percent. 5 wins in 19 starts is 26.31...%, stored as 263, which
    // ranks below the 285 of RBK.
    EXPECT_EQ(won.kennelRating[2], 263);

    const std::string bytes = buildTrackFile(tracks);
    // One 80-byte header record, then one block per track. The slot map counts from 0 but slots
    // count from 1, so entry 0 belongs to the block that trackIn reads as slot 1.
    ASSERT_EQ(bytes.size(), 80u + 2 * kBlockBytes);
    EXPECT_EQ(slotMapIn(bytes)[0], computeSignature("WON"));
    EXPECT_EQ(slotMapIn(bytes)[1], 195);
    EXPECT_EQ(encodeTrackBlock(trackIn(bytes, 1)), encodeTrackBlock(won));
}

TEST(ReadableTracks, FaultsAreNamedWithTheirLine) {
    struct Case {
        const char* source;
        const char* error;
    } cases[] = {
        {"grade 1 A", "line 1: 'grade' before the first track"},
        {"track ABCDE", "line 1, track: expected: track INITIALS (1 to 4 characters)"},
        {"track AB\ntrack ab", "line 2, track: track 'ab' is given twice"},
        {"track AB\ngrade 0 A", "line 2, grade: expected: grade 1-9 CODE (up to 2 characters)"},
        {"track AB\ndistance 1 550 99.01 550", "line 2, distance: the record time must be 0 to 99 seconds"},
        {"track AB\ndistance 1 550 30 4501", "line 2, distance: the length must be 0 to 4500"},
        {"track AB\ndistance 1 550 3e1 450", "line 2, distance: the record time must be 0 to 99 seconds"},
        {"track AB\nkennel ABC 100.1",
         "line 2, kennel: the win rate must be 0 to 100 percent, or starts (not 0),wins"},
        {"track AB\nkennel ABC 0,1",
         "line 2, kennel: the win rate must be 0 to 100 percent, or starts (not 0),wins"},
        {"track AB\nkennel \"   \" 10",
         "line 2, kennel: expected: kennel INITIALS (1 to 3 characters) PERCENT or STARTS,WINS"},
        {"track AB\nspeed 3", "line 2: unknown statement 'speed'"},
        {"track AB\n\xc2\x9b 3", "line 2: unknown statement '\\u009B'"},
        {"track \"AB", "line 1: a double quote is not closed"},
        {"track A\x01", "line 1: control characters are not allowed"},
        {"track AB\ngrade 1 A\ngrade 0 B\nkennel x 200",
         "line 3, grade: expected: grade 1-9 CODE (up to 2 characters)"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseReadableTracks(c.source);
        // An accepted source has to stop the test here, since std::get would throw on the other
        // alternative.
        ASSERT_TRUE(std::holds_alternative<Refusal>(parsed)) << c.source;
        EXPECT_EQ(describe(std::get<Refusal>(parsed)), c.error) << c.source;
    }
}

TEST(ReadableTracks, LimitsOfFiftyTracksAndFiftyKennels) {
    // Accepted text gives an empty string, so a missing refusal shows up as a plain mismatch.
    auto refusalOf = [](const std::string& source) {
        const auto parsed = parseReadableTracks(source);
        return std::holds_alternative<Refusal>(parsed) ? describe(std::get<Refusal>(parsed)) : "";
    };
    std::string source;
    // Each track needs its own initials, or the repeat would be refused before the limit is
    // reached.
    for (int i = 1; i <= 50; ++i) source += "track T" + std::to_string(i) + "\n";
    EXPECT_EQ(test_support::tracksOf(source).size(), 50u);
    EXPECT_EQ(refusalOf(source + "track T51\n"), "line 51, track: more than 50 tracks");

    source = "track AB\n";
    for (int j = 1; j <= 50; ++j) source += "kennel K" + std::to_string(j) + " 10\n";
    EXPECT_EQ(test_support::tracksOf(source).size(), 1u);
    EXPECT_EQ(refusalOf(source + "kennel K51 10\n"), "line 52, kennel: more than 50 kennels for this track");
}

TEST(ReadableTracks, TheDemoSourceBuilds) {
    const std::string text = quendal::test_support::readFile(QUENDAL_DEMO_TRACKS);
    const auto tracks = test_support::tracksOf(text);
    EXPECT_GE(tracks.size(), 4u);
    for (const TrackData& t : tracks) {
        // An untouched track holds zeros and blanks here, so these checks show that each demo
        // track has its first distance, its first grade and a second rated kennel filled in.
        EXPECT_NE(t.distanceRecord[1], 0) << t.initials;
        EXPECT_NE(t.distanceLength[1], 0) << t.initials;
        EXPECT_NE(t.grade[1], "  ") << t.initials;
        EXPECT_NE(t.kennelRating[2], 0) << t.initials;
    }
}

}  // namespace
}  // namespace quendal::tracks
