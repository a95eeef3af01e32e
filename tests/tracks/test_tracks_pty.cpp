// The real tracks program in a pseudo-terminal: a track added, edited in all
// three editors, saved, renamed and deleted with keys as a terminal sends
// them, then TRACK.REC read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/pty/pty_harness.h"
#include "tests/tracks/tracks_test_support.h"

namespace quendal::tracks {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using pty::keys::kF1;
using pty::keys::kUp;
constexpr auto kWait = 5s;

// Types keys and waits until the screen shows the text.
void type(pty::PtySession& s, std::string_view keys, std::string_view shows) {
    s.send(keys);
    ASSERT_TRUE(s.waitForText(shows, kWait)) << "after " << keys << ":\n" << s.screenText();
}

// F1 ends a column of the distance section: waits until its key hint is
// gone, so that the next "F1-Done" seen is that of the next column.
void endColumn(pty::PtySession& s) {
    s.send(kF1);
    ASSERT_TRUE(s.waitUntil([&] { return s.rowText(24).empty(); }, kWait)) << s.screenText();
}

TEST(TracksPty, AddEditSaveRenameDeleteThenReadTheFileBack) {
    quendal::testing::TempFolder folder;
    fs::create_symlink(QUENDAL_MENU, folder / "MENU.EXE");
    quendal::testing::writeFile(folder / "CONFIG.FIL", "C\r\nC\r\nC\r\n");
    pty::PtySession s(QUENDAL_TRACKS, folder.path());
    ASSERT_TRUE(s.waitForText("TRACK UPDATE MENU", kWait)) << s.screenText();
    EXPECT_EQ(s.rowText(2), std::string(26, ' ') + "Quendal -- Update Program");

    type(s, "1", "Enter Track Initials:");
    type(s, "won\r", "Current Track: WON");

    type(s, "1", "Track Record Update Section");
    type(s, "1", "F1-Done");
    type(s, "5/16\r", "  1 5/16");
    endColumn(s);
    type(s, "2", "F1-Done");
    s.send(std::string(kUp) + "29.99");  // Up from line 1 wraps to line 9
    ASSERT_TRUE(s.waitForRow(13, "29.99", kWait)) << s.screenText();
    type(s, "30.45", " 5/16   30.45");
    endColumn(s);
    type(s, "3", "F1-Done");
    type(s, "550\r", " 5/16    550");
    s.send(kF1);
    type(s, "4", "Current Track: WON");

    type(s, "2", "GRADE");
    type(s, "aa", "   1  AA");
    s.send(kF1);
    ASSERT_TRUE(s.waitForText("Current Track: WON", kWait)) << s.screenText();

    type(s, "3", "Kennel Update");
    type(s, "rbk28.5\r", "RBK   28.5%");
    type(s, "ols19,5\r", "OLS   26.3%");
    type(s, "\r", "Current Track: WON");

    type(s, "4", "Save?");
    type(s, "y", "TRACK UPDATE MENU");
    ASSERT_TRUE(s.waitForRow(4, "WON", kWait)) << s.screenText();

    type(s, "3", "Enter the track to rename.");
    type(s, "won\r", "Enter the New Name.");
    type(s, "new\r", "TRACK UPDATE MENU");
    ASSERT_TRUE(s.waitForRow(4, "NEW", kWait)) << s.screenText();

    type(s, "1", "Enter Track Initials:");
    type(s, "sp\r", "Current Track: SP");
    type(s, "4", "Save?");
    type(s, "n", "TRACK UPDATE MENU");
    ASSERT_TRUE(s.waitForRow(5, "SP", kWait)) << s.screenText();
    type(s, "2", "Enter the track to delete.");
    type(s, "sp\r", "Are you sure?");
    type(s, "y", "TRACK UPDATE MENU");
    ASSERT_TRUE(s.waitUntil([&] { return s.rowText(5).find("SP") == std::string::npos; }, kWait))
        << s.screenText();

    type(s, "4", "Quendal -- Menu");  // the hand-over to MENU

    const std::string bytes = quendal::testing::readFile(folder / "TRACK.REC");
    ASSERT_EQ(bytes.size(), 80u + 2 * kBlockBytes);
    const SlotMap map = testing::slotMapIn(bytes);
    EXPECT_EQ(map[0], computeSignature("NEW"));
    EXPECT_EQ(map[1], 0);  // deleted; its records stay until the slot is used again
    const TrackData t = testing::trackIn(bytes, 1);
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
    EXPECT_EQ(testing::trackIn(bytes, 2).initials, "SP  ");
}

}  // namespace
}  // namespace quendal::tracks
