// The three editors of a track, run headless: the distance records section,
// the grade listing and the kennel ratings, and what reaches the file.
#include <gtest/gtest.h>

#include "tests/tracks/tracks_test_support.h"
#include "tracks/kennel_list.h"

namespace quendal::tracks {
namespace {

using quendal::test_support::matchesGoldenScreen;
using test_support::runTracks;
using test_support::shownRow;
using test_support::trackIn;
using test_support::trackNamed;
using test_support::TracksFolder;

struct TrackEditors : ::testing::Test {
    TracksFolder disk;
    std::unique_ptr<HeadlessMachine> machine;

    TrackEditors() { disk.writeTracks({trackNamed("AB"), trackNamed("SP")}); }
    // Opens track SP, then runs the keys.
    void run(std::string_view keys) { machine = runTracks(disk, "1sp{ENTER}" + std::string(keys)); }
    std::string shown(int row) { return shownRow(*machine, row); }
    // The text of a grid cell (14 columns from column c).
    std::string cell(int row, int column) {
        const std::string bytes = machine->screen().rowBytes(row);
        return bytes.substr(static_cast<std::size_t>(column - 1), 14);
    }
    TrackData saved() { return trackIn(disk.fileBytes(), 2); }
};

TEST_F(TrackEditors, DistanceSectionShowsTheGridAndItsMenu) {
    TrackData sp = trackNamed("SP");
    sp.distanceText[1] = "5/16 ";
    sp.distanceRecord[1] = 3045;
    sp.distanceLength[1] = 550;
    disk.writeTracks({trackNamed("AB"), sp});
    run("1");
    EXPECT_TRUE(matchesGoldenScreen(machine->screen(), "tracks-distance-section"));
    // Option 4 goes back to the track menu, whose rows 4 to 13 keep the grid.
    run("14");
    EXPECT_EQ(shown(15), std::string(29, ' ') + "Current Track: SP");
    EXPECT_EQ(cell(5, 34), " 5/16   30.45 ");
}

TEST_F(TrackEditors, LabelChangeShowsInAllThreeColumnsAndIsSaved) {
    run("11550{ENTER}");
    EXPECT_EQ(cell(5, 19), "  1 550       ");
    EXPECT_EQ(cell(5, 34), " 550      .00 ");
    EXPECT_EQ(cell(5, 49), " 550       0  ");
    EXPECT_EQ(shown(24), "  F1-Done");
    run("11550{ENTER}{F1}");
    EXPECT_EQ(shown(24), "");
    EXPECT_EQ(shown(15), std::string(25, ' ') + "Track Record Update Section");
    run("11550{ENTER}{F1}44y");
    EXPECT_EQ(saved().distanceText[1], "550  ");
    EXPECT_EQ(saved().distanceText[2], "     ");
}

TEST_F(TrackEditors, RecordTimesRoundRefuseAndWrap) {
    // Line 1: 99.01 refused (same line), then 29.99 (five characters end the entry).
    // Up from line 2 to 1 and on to 9: 1.234, which moves on to line 1; up twice to 8: 99.
    run("12"
        "99.01"
        "29.99"
        "{UP}{UP}"
        "1.234"
        "{UP}{UP}"
        "99{ENTER}"
        "{F1}44y");
    const TrackData t = saved();
    EXPECT_EQ(t.distanceRecord[1], 2999);
    EXPECT_EQ(t.distanceRecord[8], 9900);
    EXPECT_EQ(t.distanceRecord[9], 123);
    EXPECT_EQ(t.distanceRecord[2], 0);
    run("12{UP}1.234");
    EXPECT_EQ(cell(13, 34), "         1.23 ");
}

TEST_F(TrackEditors, LengthsRefuseAndAKeyCodeDropsTypedText) {
    run("13"
        "4501"
        "45.5{ENTER}"
        "12{DOWN}{ENTER}"
        "4500"
        "{F1}44y");
    const TrackData t = saved();
    EXPECT_EQ(t.distanceLength[1], 46);
    EXPECT_EQ(t.distanceLength[2], 0);  // 12 came back with cursor-down: dropped
    EXPECT_EQ(t.distanceLength[3], 0);  // Enter on the untouched field kept it
    EXPECT_EQ(t.distanceLength[4], 4500);
    // The dropped 12 does not stay on screen: the line shows the length it keeps.
    run("13"
        "12{DOWN}{ENTER}");
    EXPECT_EQ(cell(5, 49), "          46  ");  // saved by the first run
    run("2"
        "x{UP}9");
    EXPECT_EQ(cell(5, 34), "   1          ");
    run("13{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}7");
    EXPECT_EQ(saved().distanceLength[2], 0);
    EXPECT_EQ(cell(6, 49), "        7___  ");
}

TEST_F(TrackEditors, GradeListing) {
    TrackData sp = trackNamed("SP");
    sp.grade[1] = "AA";
    sp.grade[9] = "S ";
    disk.writeTracks({trackNamed("AB"), sp});
    run("2");
    EXPECT_TRUE(matchesGoldenScreen(machine->screen(), "tracks-grade-listing"));
    disk.writeTracks({trackNamed("AB"), trackNamed("SP")});
    run("2"
        "a{ENTER}"
        "bb"
        "{UP}{UP}{UP}"
        "zz"
        "{F1}");
    EXPECT_EQ(shown(24), "");
    EXPECT_EQ(cell(5, 34), "   1  A       ");
    EXPECT_EQ(cell(13, 34), "   9  ZZ      ");  // up from line 1 wrapped to 9
    EXPECT_EQ(shown(15), std::string(29, ' ') + "Current Track: SP");
    // F1 after typing still ends the editor, and the typed text is dropped.
    run("2"
        "a{F1}{ENTER}");
    EXPECT_EQ(shown(15), std::string(29, ' ') + "Current Track: SP");
    EXPECT_EQ(cell(5, 34), "   1          ");
    run("2"
        "a{ENTER}"
        "bb"
        "{UP}{UP}{UP}"
        "zz"
        "{DOWN}  "
        "{F1}4y");
    const TrackData t = saved();
    EXPECT_EQ(t.grade[1], "A ");
    EXPECT_EQ(t.grade[2], "  ");  // blanks typed over BB: no grade
    EXPECT_EQ(t.grade[9], "ZZ");
}

TEST_F(TrackEditors, KennelRatingsAreRankedShownAndSaved) {
    run("3abc25.5{ENTER}xyz");
    EXPECT_EQ(shown(21), std::string(14, ' ') + "Enter (Win Percentage) or (Starts, Wins): _______");
    run("3abc25.5{ENTER}xyz20,5{ENTER}top100{ENTER}ab{ENTER}25.5{ENTER}");
    EXPECT_TRUE(matchesGoldenScreen(machine->screen(), "tracks-kennel-ratings"));
    // AB typed with its trailing blank and without it is one kennel.
    run("3ab 25.5{ENTER}ab{ENTER}30{ENTER}");
    EXPECT_EQ(shown(4), "    AB    30.0%");
    EXPECT_EQ(shown(5), "");
    run("3abc25.5{ENTER}xyz20,5{ENTER}abc0{ENTER}{ENTER}4y");
    const TrackData t = saved();
    EXPECT_EQ(t.kennelInitials[1], "XYZ");
    EXPECT_EQ(t.kennelRating[1], 250);
    EXPECT_EQ(t.kennelInitials[2], "   ");  // ABC at 0 left the list
}

TEST_F(TrackEditors, KennelRefusalsAndWaysOut) {
    // 100.1 and 0 starts are refused: the rating is asked again.
    run("3abc100.1{ENTER}");
    EXPECT_EQ(shown(21), std::string(14, ' ') + "Enter (Win Percentage) or (Starts, Wins): _______");
    // A blank rating drops the initials and asks for initials again.
    run("3abc{ENTER}");
    EXPECT_EQ(shown(19), std::string(29, ' ') + "Enter Initials: ___");
    EXPECT_EQ(shown(4), "");
    run("3abc0,3{ENTER}{UP}33.3{ENTER}{ENTER}4y");
    EXPECT_EQ(saved().kennelRating[1], 333);
    // Initials of blanks only end the editor, as a blank line does.
    run("3   ");
    EXPECT_EQ(shown(15), std::string(29, ' ') + "Current Track: SP");
    run("3{ENTER}");
    EXPECT_EQ(shown(15), std::string(29, ' ') + "Current Track: SP");
}

TEST_F(TrackEditors, FullKennelListLetsOnlyABetterKennelIn) {
    TrackData sp = trackNamed("SP");
    for (int j = 1; j <= kKennels; ++j) {
        placeKennel(sp, std::string{'K', static_cast<char>('A' + j / 10), static_cast<char>('0' + j % 10)},
                    100 + j);
    }
    disk.writeTracks({trackNamed("AB"), sp});
    const std::string last = sp.kennelInitials[kKennels];
    run("3new5{ENTER}{ENTER}4y");
    EXPECT_EQ(saved().kennelInitials[kKennels], last);
    // 10.5 % ranks after KA5 (equal, earlier initials) and pushes KA1 out.
    run("3new10.5{ENTER}");
    EXPECT_EQ(shown(4), "    KF0   15.0%    KE0   14.0%    KD0   13.0%    KC0   12.0%    KB0   11.0%");
    EXPECT_EQ(shown(9).substr(63), " KA5   10.5%");
    EXPECT_EQ(shown(10).substr(63), " NEW   10.5%");
    EXPECT_EQ(shown(13).substr(63), " KA2   10.2%");
    run("3new10.5{ENTER}{ENTER}4y");
    EXPECT_EQ(saved().kennelInitials[kKennels], "KA2");
}

// Values another program stored outside the ranges this one writes: shown as
// asterisks in their cells, and kept byte for byte by a save that did not
// change them.
struct OutOfRangeValues : TrackEditors {
    OutOfRangeValues() {
        TrackData sp = trackNamed("SP");
        sp.distanceText[1] = "5/16 ";
        sp.distanceRecord[1] = 9999;
        sp.distanceLength[1] = -1;
        sp.distanceRecord[2] = -1;
        sp.distanceLength[2] = 4501;
        sp.distanceRecord[3] = 3045;
        sp.distanceLength[3] = 550;
        sp.kennelInitials[1] = "TOP";
        sp.kennelRating[1] = 1200;  // above a rated kennel
        sp.kennelInitials[2] = "ABC";
        sp.kennelRating[2] = 500;
        sp.kennelInitials[3] = "NEG";
        sp.kennelRating[3] = -5;
        disk.writeTracks({trackNamed("AB"), sp});
    }
};

TEST_F(OutOfRangeValues, AreShownAsAsterisksInTheirCells) {
    run("1");
    EXPECT_TRUE(matchesGoldenScreen(machine->screen(), "tracks-out-of-range-distances"));
    run("3");
    EXPECT_TRUE(matchesGoldenScreen(machine->screen(), "tracks-out-of-range-kennels"));
}

TEST_F(OutOfRangeValues, AreWrittenBackUnchangedUnlessEdited) {
    const std::string before = disk.fileBytes();
    for (const char* keys : {"4y",
                             // every editor opened, every cell passed with Enter
                             "12{ENTER}{ENTER}{ENTER}{F1}3{ENTER}{ENTER}{F1}4"
                             "2{ENTER}{ENTER}{F1}"
                             "3{ENTER}"
                             "4y"}) {
        run(keys);
        EXPECT_EQ(disk.fileBytes(), before) << keys;
    }
    // An edited cell is written; every other value stays as it was.
    run("12{DOWN}12{ENTER}{F1}44y");
    const TrackData t = saved();
    EXPECT_EQ(t.distanceRecord[2], 1200);
    EXPECT_EQ(t.distanceRecord[1], 9999);
    EXPECT_EQ(t.distanceLength[1], -1);
    EXPECT_EQ(t.distanceLength[2], 4501);
    EXPECT_EQ(t.kennelRating[1], 1200);
    EXPECT_EQ(t.kennelRating[3], -5);
}

// The page of a save goes to the user before the file is written.
TEST_F(TrackEditors, SavesShowTheirPageBeforeWriting) {
    run("");  // opening a track changes nothing: nothing is presented
    EXPECT_TRUE(machine->presented().empty());
    run("2a{ENTER}{F1}4y");
    ASSERT_FALSE(machine->presented().empty());
    EXPECT_NE(machine->presented().back().find("Save? Y"), std::string::npos) << machine->presented().back();
    EXPECT_EQ(saved().grade[1], "A ");
}

}  // namespace
}  // namespace quendal::tracks
