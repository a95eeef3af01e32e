// The real factors program in a pseudo-terminal: keys as a terminal sends
// them, the screen as a terminal emulator shows it, FACTOR.VAL read back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "tests/factors/factor_fixture.h"
#include "tests/pty/pty_harness.h"

namespace quendal::factors {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using test::file;
using test::recordBytesOf;
using test::recordOf;

using pty::keys::kF1;
constexpr auto kWait = 5s;

struct Folder {
    quendal::testing::TempFolder folder;
    Folder() {
        fs::create_symlink(QUENDAL_MENU, folder / "MENU.EXE");
        quendal::testing::writeFile(folder / "CONFIG.FIL", "C\r\nC\r\nC\r\n");
    }
    std::string factorVal() const { return quendal::testing::readFile(folder / "FACTOR.VAL"); }
};

// Types a menu choice and waits for the page it opens.
void choose(pty::PtySession& s, std::string_view keys, std::string_view shows) {
    s.send(keys);
    ASSERT_TRUE(s.waitForText(shows, kWait)) << s.screenText();
}

TEST(FactorsPty, CreateEditListAndDeleteThenReadTheFileBack) {
    Folder f;
    pty::PtySession s(QUENDAL_FACTORS, f.folder.path());
    ASSERT_TRUE(s.waitForText("Factor Valuation Menu", kWait)) << s.screenText();
    EXPECT_EQ(s.rowText(2), std::string(27, ' ') + "Quendal -- Factor Values");

    choose(s, "1", "Enter new file name:");
    choose(s, "alpha\r", "Wild Card");
    choose(s, "150\r", " 150.0");
    s.send(kF1);
    ASSERT_TRUE(s.waitForText("Enter your selection:", kWait)) << s.screenText();

    choose(s, "1", "Enter new file name:");
    choose(s, "beta\r", "Wild Card");
    s.send(kF1);
    ASSERT_TRUE(s.waitForText("Enter your selection:", kWait)) << s.screenText();

    choose(s, "2", "Enter File Name or Number:");
    choose(s, "ALPHA\r", "File Edit: ALPHA");
    s.send(pty::keys::kDown);  // cursor down to Post
    choose(s, "-.5\r", "-.5");
    s.send(kF1);
    ASSERT_TRUE(s.waitForText("Enter your selection:", kWait)) << s.screenText();

    choose(s, "3", "Current Factor Files");
    ASSERT_TRUE(s.waitForRow(8, " 2)  BETA", kWait)) << s.screenText();
    EXPECT_EQ(s.rowText(7), std::string(26, ' ') + " 1)  ALPHA");
    choose(s, " ", "Enter your selection:");

    choose(s, "4", "Enter File Name or Number:");
    choose(s, "2\r", "Are you sure?");
    choose(s, "y", "DONE!");
    choose(s, "x", "Enter your selection:");

    s.send("5");
    ASSERT_TRUE(s.waitForText("Leave Quendal", kWait)) << s.screenText();  // MENU has started

    FactorFile alpha = file("ALPHA", 0, 1500);
    alpha.values[1] = -5;
    const std::string bytes = f.factorVal();
    ASSERT_EQ(bytes.size(), 3 * kRecordBytes);
    EXPECT_EQ(bytes.substr(20, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(recordOf(bytes, 2), recordBytesOf(alpha));
    EXPECT_EQ(recordOf(bytes, 3), recordBytesOf(file("BETA")));  // left behind the count
    s.send("4");
    EXPECT_TRUE(s.waitForExit(kWait));
    EXPECT_TRUE(pty::sameModes(s.modesBefore(), s.modesNow())) << pty::describeModes(s.modesNow());
}

TEST(FactorsPty, SignalKeepsTheNewFile) {
    // Ctrl-C typed at the terminal (0 below), SIGTERM and SIGHUP alike.
    for (const int sig : {0, SIGTERM, SIGHUP}) {
        Folder f;
        pty::PtySession s(QUENDAL_FACTORS, f.folder.path());
        ASSERT_TRUE(s.waitForText("Factor Valuation Menu", kWait)) << s.screenText();
        choose(s, "1", "Enter new file name:");
        choose(s, "kept\r", "Wild Card");
        s.send(kF1);
        ASSERT_TRUE(s.waitForText("Enter your selection:", kWait)) << s.screenText();
        if (sig == 0) {
            s.send("\x03");
        } else {
            s.signal(sig);
        }
        ASSERT_TRUE(s.waitForExit(kWait)) << sig;
        const std::string bytes = f.factorVal();
        ASSERT_EQ(bytes.size(), 2 * kRecordBytes) << sig;
        EXPECT_EQ(bytes.substr(20, 2), std::string("\x02\x00", 2)) << sig;
        EXPECT_EQ(recordOf(bytes, 2), recordBytesOf(file("KEPT"))) << sig;
        EXPECT_TRUE(pty::sameModes(s.modesBefore(), s.modesNow())) << sig;
    }
}

}  // namespace
}  // namespace quendal::factors
