// The real title and MENU in a pseudo-terminal: the banner gives way to
// MENU's framed page, a program that is not there is named, and leaving
// ends the suite with the terminal's modes put back.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/pty/pty_harness.h"
#include "tests/support/test_support.h"

namespace quendal::pty {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto kWait = 8s;

TEST(MenuPty, TitleThenMenuThenAMissingProgramThenLeave) {
    quendal::test_support::TempFolder folder;
    fs::create_symlink(QUENDAL_TITLE_EXE, folder / "TITLE.EXE");
    fs::create_symlink(QUENDAL_MENU_EXE, folder / "MENU.EXE");
    fs::copy_file(fs::path(QUENDAL_BUILT_IMAGES) / "S004.SCN", folder / "S004.SCN");

    PtySession s(folder / "TITLE.EXE", folder.path());
    ASSERT_TRUE(s.waitForText("█", kWait)) << s.screenText();
    s.send("x");  // ends the banner's wait; thrown away, not seen by MENU
    ASSERT_TRUE(s.waitForRow(2, "Quendal -- Menu", kWait)) << s.screenText();
    ASSERT_TRUE(s.waitForText("Enter Selection:", kWait)) << s.screenText();

    // The frame of S004.SCN in bright cyan; the title in the default colours.
    const CellInfo corner = s.cell(1, 1);
    EXPECT_EQ(corner.text, "╔");
    EXPECT_EQ(corner.fg, 14);
    EXPECT_EQ(s.cell(2, 80).text, "║");
    EXPECT_EQ(s.cell(23, 1).text, "╚");
    EXPECT_NE(s.rowText(8).find("1  -  Betting analysis"), std::string::npos) << s.screenText();
    EXPECT_NE(s.rowText(11).find("4  -  Leave Quendal"), std::string::npos) << s.screenText();

    s.send("2");
    ASSERT_TRUE(s.waitForRow(20, "TRACKS.EXE could not be started.", kWait)) << s.screenText();
    EXPECT_FALSE(s.exited());

    s.send("4");
    ASSERT_TRUE(s.waitForExit(kWait)) << s.screenText();
    EXPECT_TRUE(s.exitedWithCode(0)) << s.exitStatus();
    EXPECT_TRUE(sameModes(s.modesBefore(), s.modesNow()))
        << "before: " << describeModes(s.modesBefore()) << "\nafter:  " << describeModes(s.modesNow());
}

}  // namespace
}  // namespace quendal::pty
