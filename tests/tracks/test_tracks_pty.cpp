// The real tracks program in a pseudo-terminal: a track added, edited in all
// three editors, saved, renamed and deleted with keys as a terminal sends
// them, then TRACK.REC read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/locked_data_file.h"
#include "tests/pty/pty_harness.h"
#include "tests/tracks/tracks_test_support.h"
#include "tracks/readable_tracks.h"

namespace quendal::tracks {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using pty::keys::kF1;
using pty::keys::kUp;
constexpr auto kWait = 5s;

// Types keys and waits until the screen shows the text.
::testing::AssertionResult type(pty::PtySession& s, std::string_view keys, std::string_view shows) {
    s.send(keys);
    if (s.waitForText(shows, kWait)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after " << keys << ", no " << shows << ":\n" << s.screenText();
}

// F1 ends a column of the distance section: waits until its key hint is
// gone, so that the next "F1-Done" seen is that of the next column.
::testing::AssertionResult endColumn(pty::PtySession& s) {
    s.send(kF1);
    if (s.waitUntil([&] { return s.rowText(24).empty(); }, kWait)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "F1 left the key hint:\n" << s.screenText();
}

// A data folder on a fixed disk, with MENU.EXE.
void layOut(const quendal::test_support::TempFolder& folder) {
    fs::create_symlink(QUENDAL_MENU, folder / "MENU.EXE");
    quendal::test_support::writeFile(folder / "CONFIG.FIL", "C\r\nC\r\nC\r\n");
}

TEST(TracksPty, AddEditSaveRenameDeleteThenReadTheFileBack) {
    quendal::test_support::TempFolder folder;
    layOut(folder);
    pty::PtySession s(QUENDAL_TRACKS, folder.path());
    ASSERT_TRUE(s.waitForText("TRACK UPDATE MENU", kWait)) << s.screenText();
    EXPECT_EQ(s.rowText(2), std::string(26, ' ') + "Quendal -- Update Program");

    ASSERT_TRUE(type(s, "1", "Enter Track Initials:"));
    ASSERT_TRUE(type(s, "won\r", "Current Track: WON"));

    ASSERT_TRUE(type(s, "1", "Track Record Update Section"));
    ASSERT_TRUE(type(s, "1", "F1-Done"));
    ASSERT_TRUE(type(s, "5/16\r", "  1 5/16"));
    ASSERT_TRUE(endColumn(s));
    ASSERT_TRUE(type(s, "2", "F1-Done"));
    s.send(std::string(kUp) + "29.99");  // Up from line 1 wraps to line 9
    ASSERT_TRUE(s.waitForRow(13, "29.99", kWait)) << s.screenText();
    ASSERT_TRUE(type(s, "30.45", " 5/16   30.45"));
    ASSERT_TRUE(endColumn(s));
    ASSERT_TRUE(type(s, "3", "F1-Done"));
    ASSERT_TRUE(type(s, "550\r", " 5/16    550"));
    s.send(kF1);
    ASSERT_TRUE(type(s, "4", "Current Track: WON"));

    ASSERT_TRUE(type(s, "2", "GRADE"));
    ASSERT_TRUE(type(s, "aa", "   1  AA"));
    s.send(kF1);
    ASSERT_TRUE(s.waitForText("Current Track: WON", kWait)) << s.screenText();

    ASSERT_TRUE(type(s, "3", "Kennel Update"));
    ASSERT_TRUE(type(s, "rbk28.5\r", "RBK   28.5%"));
    ASSERT_TRUE(type(s, "ols19,5\r", "OLS   26.3%"));
    ASSERT_TRUE(type(s, "\r", "Current Track: WON"));

    ASSERT_TRUE(type(s, "4", "Save?"));
    ASSERT_TRUE(type(s, "y", "TRACK UPDATE MENU"));
    ASSERT_TRUE(s.waitForRow(4, "WON", kWait)) << s.screenText();

    ASSERT_TRUE(type(s, "3", "Enter the track to rename."));
    ASSERT_TRUE(type(s, "won\r", "Enter the New Name."));
    ASSERT_TRUE(type(s, "new\r", "TRACK UPDATE MENU"));
    ASSERT_TRUE(s.waitForRow(4, "NEW", kWait)) << s.screenText();

    ASSERT_TRUE(type(s, "1", "Enter Track Initials:"));
    ASSERT_TRUE(type(s, "sp\r", "Current Track: SP"));
    ASSERT_TRUE(type(s, "4", "Save?"));
    ASSERT_TRUE(type(s, "n", "TRACK UPDATE MENU"));
    ASSERT_TRUE(s.waitForRow(5, "SP", kWait)) << s.screenText();
    ASSERT_TRUE(type(s, "2", "Enter the track to delete."));
    ASSERT_TRUE(type(s, "sp\r", "Are you sure?"));
    ASSERT_TRUE(type(s, "y", "TRACK UPDATE MENU"));
    ASSERT_TRUE(s.waitUntil([&] { return s.rowText(5).find("SP") == std::string::npos; }, kWait))
        << s.screenText();

    ASSERT_TRUE(type(s, "4", "Quendal -- Menu"));  // the hand-over to MENU

    const std::string bytes = quendal::test_support::readFile(folder / "TRACK.REC");
    ASSERT_EQ(bytes.size(), 80u + 2 * kBlockBytes);
    const SlotMap map = test_support::slotMapIn(bytes);
    EXPECT_EQ(map[0], computeSignature("NEW"));
    EXPECT_EQ(map[1], 0);  // deleted; its records stay until the slot is used again
    const TrackData t = test_support::trackIn(bytes, 1);
    EXPECT_EQ(t.initials, "NEW ");
    EXPECT_EQ(t.distanceText[1], "5/16 ");
    EXPECT_EQ(t.distanceRecord[1], 3045);
    EXPECT_EQ(t.distanceRecord[9], 2999);
    EXPECT_EQ(t.distanceLength[1], 550);
    EXPECT_EQ(t.grade[1], "AA");
    EXPECT_EQ(t.kennelInitials[1], "RBK");
    EXPECT_EQ(t.kennelRating[1], 285);
    EXPECT_EQ(t.kennelInitials[2], "OLS");
    EXPECT_EQ(t.kennelRating[2], 263);
    EXPECT_EQ(test_support::trackIn(bytes, 2).initials, "SP  ");
}

// Two copies of the real program on one folder, their changes interleaved:
// every confirmed change is on file at the end, and a save meeting a file
// that a third program holds locked says so and goes through once asked again.
TEST(TracksPty, TwoCopiesAtOnceKeepEachOthersChanges) {
    quendal::test_support::TempFolder folder;
    layOut(folder);
    quendal::test_support::writeFile(folder / "TRACK.REC", buildTrackFile({test_support::trackNamed("EE")}));
    pty::PtySession a(QUENDAL_TRACKS, folder.path());
    pty::PtySession b(QUENDAL_TRACKS, folder.path());
    ASSERT_TRUE(a.waitForText("TRACK UPDATE MENU", kWait)) << a.screenText();
    ASSERT_TRUE(b.waitForText("TRACK UPDATE MENU", kWait)) << b.screenText();

    // Both open EE; A edits a grade, B a label; B saves first.
    ASSERT_TRUE(type(a, "1", "Enter Track Initials:"));
    ASSERT_TRUE(type(a, "ee\r", "Current Track: EE"));
    ASSERT_TRUE(type(a, "2", "GRADE"));
    ASSERT_TRUE(type(a, "a\r", "   1  A"));
    ASSERT_TRUE(type(a, kF1, "Current Track: EE"));
    ASSERT_TRUE(type(b, "1", "Enter Track Initials:"));
    ASSERT_TRUE(type(b, "ee\r", "Current Track: EE"));
    ASSERT_TRUE(type(b, "1", "Track Record Update Section"));
    ASSERT_TRUE(type(b, "1", "F1-Done"));
    ASSERT_TRUE(type(b, "abc\r", "  1 ABC"));
    ASSERT_TRUE(endColumn(b));
    ASSERT_TRUE(type(b, "4", "Current Track: EE"));
    ASSERT_TRUE(type(b, "4", "Save?"));
    ASSERT_TRUE(type(b, "y", "TRACK UPDATE MENU"));

    // A's save finds the file held by another program, then goes through.
    {
        DataFileFault fault = DataFileFault::None;
        std::optional<LockedDataFile> other = LockedDataFile::open(folder / "TRACK.REC", fault);
        ASSERT_TRUE(other);
        ASSERT_TRUE(type(a, "4", "Save?"));
        ASSERT_TRUE(type(a, "y", "TRACK.REC is in use by another program; try again."));
    }
    ASSERT_TRUE(type(a, " ", "Save?"));
    ASSERT_TRUE(type(a, "y", "TRACK UPDATE MENU"));

    // Each adds a track from a slot map that has not seen the other's.
    ASSERT_TRUE(type(b, "1", "Enter Track Initials:"));
    ASSERT_TRUE(type(b, "xx\r", "Current Track: XX"));
    ASSERT_TRUE(type(b, "4", "Save?"));
    ASSERT_TRUE(type(b, "y", "TRACK UPDATE MENU"));
    ASSERT_TRUE(type(a, "1", "Enter Track Initials:"));
    ASSERT_TRUE(type(a, "yy\r", "Current Track: YY"));
    ASSERT_TRUE(type(a, "4", "Save?"));
    ASSERT_TRUE(type(a, "y", "TRACK UPDATE MENU"));
    ASSERT_TRUE(a.waitForRow(5, "XX", kWait)) << a.screenText();  // A's list now has B's track

    // B renames A's track; A deletes B's.
    ASSERT_TRUE(type(b, "3", "Enter the track to rename."));
    ASSERT_TRUE(type(b, "yy\r", "Enter the New Name."));
    ASSERT_TRUE(type(b, "zz\r", "TRACK UPDATE MENU"));
    ASSERT_TRUE(type(a, "2", "Enter the track to delete."));
    ASSERT_TRUE(type(a, "xx\r", "Are you sure?"));
    ASSERT_TRUE(type(a, "y", "TRACK UPDATE MENU"));

    ASSERT_TRUE(type(a, "4", "Quendal -- Menu"));
    ASSERT_TRUE(type(b, "4", "Quendal -- Menu"));

    const std::string bytes = quendal::test_support::readFile(folder / "TRACK.REC");
    SlotMap expected{};
    expected[0] = computeSignature("EE");
    expected[2] = computeSignature("ZZ");
    EXPECT_EQ(test_support::slotMapIn(bytes), expected);
    const TrackData ee = test_support::trackIn(bytes, 1);
    EXPECT_EQ(ee.grade[1], "A ");
    EXPECT_EQ(ee.distanceText[1], "ABC  ");
    EXPECT_EQ(test_support::trackIn(bytes, 3).initials, "ZZ  ");
}

}  // namespace
}  // namespace quendal::tracks
