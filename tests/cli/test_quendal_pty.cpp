// The real quendal command in a pseudo-terminal: --demo starts the banner
// and MENU on a fresh demo copy, MENU starts betting there and the demo's
// races are on file; leaving ends the suite, the terminal's modes are put
// back and the demo folder is named. A plain start on an empty data folder
// sets it up and reaches MENU the same way.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "tests/cli/quendal_script.h"
#include "tests/pty/pty_harness.h"
#include "tests/support/test_support.h"

namespace quendal::pty {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using quendal::cli::test_support::quendalScript;
using quendal::test_support::TempFolder;

constexpr auto kWait = 8s;

::testing::AssertionResult bannerThenMenu(PtySession& s) {
    if (!s.waitForText("█", kWait)) return ::testing::AssertionFailure() << "no banner:\n" << s.screenText();
    s.send("x");
    if (!s.waitForText("Enter Selection:", kWait))
        return ::testing::AssertionFailure() << "no MENU:\n" << s.screenText();
    return ::testing::AssertionSuccess();
}

TEST(QuendalPty, DemoRunsTheSuiteOnAFreshCopyAndNamesItsFolder) {
    TempFolder folder;
    PtySession s(quendalScript(folder, "--demo"), folder.path(), 80, 24,
                 {"TMPDIR=" + folder.path().string()});
    ASSERT_TRUE(bannerThenMenu(s));
    s.send("1");
    ASSERT_TRUE(s.waitForText("Races on file from Riverside Park, Saturday 13 June", kWait))
        << s.screenText();
    s.send("n");
    ASSERT_TRUE(s.waitForText("Enter Selection:", kWait)) << s.screenText();
    s.send("4");
    ASSERT_TRUE(s.waitForExit(kWait)) << s.screenText();
    EXPECT_TRUE(s.exitedWithCode(0)) << s.exitStatus();
    EXPECT_TRUE(sameModes(s.modesBefore(), s.modesNow()))
        << "before: " << describeModes(s.modesBefore()) << "\nafter:  " << describeModes(s.modesNow());

    const std::string said = "The demo folder was " + (folder / "quendal-demo-").string();
    ASSERT_NE(s.output().find(said), std::string::npos) << s.output();
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().filename().string().rfind("quendal-demo-", 0) == 0) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(fs::exists(copies[0] / "BET010.DAT"));
    EXPECT_TRUE(fs::exists(copies[0] / "TRACK.REC"));
    EXPECT_TRUE(fs::is_symlink(copies[0] / "BETTING.EXE"));
}

TEST(QuendalPty, ASignalToTheWaitingCommandEndsTheSuiteAndStillNamesTheFolder) {
    TempFolder folder;
    PtySession s(quendalScript(folder, "--demo"), folder.path(), 80, 24,
                 {"TMPDIR=" + folder.path().string()});
    ASSERT_TRUE(bannerThenMenu(s));
    s.signal(SIGTERM);  // to quendal itself, which passes it on to the suite
    ASSERT_TRUE(s.waitForExit(kWait)) << s.screenText();
    EXPECT_TRUE(s.exitedWithCode(128 + SIGTERM)) << s.exitStatus();
    EXPECT_NE(s.output().find("The demo folder was "), std::string::npos) << s.output();
    EXPECT_TRUE(sameModes(s.modesBefore(), s.modesNow()))
        << "before: " << describeModes(s.modesBefore()) << "\nafter:  " << describeModes(s.modesNow());
}

TEST(QuendalPty, APlainStartSetsUpTheDataFolderAndReachesMenu) {
    TempFolder folder;
    PtySession s(quendalScript(folder, ""), folder.path(), 80, 24,
                 {"QUENDAL_DATA=", "XDG_DATA_HOME=" + (folder / "xdg").string()});
    ASSERT_TRUE(bannerThenMenu(s));
    EXPECT_TRUE(fs::exists(folder / "xdg/quendal/CONFIG.FIL"));
    s.send("1");
    ASSERT_TRUE(s.waitForText("You don't have any races filed to BET.", kWait)) << s.screenText();
    s.send("x");
    ASSERT_TRUE(s.waitForText("Enter Selection:", kWait)) << s.screenText();
    s.send("4");
    ASSERT_TRUE(s.waitForExit(kWait)) << s.screenText();
    EXPECT_TRUE(s.exitedWithCode(0)) << s.exitStatus();
}

}  // namespace
}  // namespace quendal::pty
