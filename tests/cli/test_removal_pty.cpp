// forget and import-results --undo ask on a real terminal before they take
// anything out of the ledger: only "y" or "yes" goes ahead; "n", an empty
// answer or the end of input (Ctrl-D) leave the ledger as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "ledger/database.h"
#include "tests/cli/cli_test_support.h"
#include "tests/cli/quendal_script.h"
#include "tests/pty/pty_harness.h"
#include "tests/support/test_support.h"

namespace quendal::pty {
namespace {

using namespace std::chrono_literals;
using quendal::cli::test_support::quendal;
using quendal::cli::test_support::quendalScript;
using quendal::test_support::readFile;
using quendal::test_support::TempFolder;
using quendal::test_support::writeFile;

constexpr auto kWait = 8s;

// A meeting of two races recorded and settled in the folder's ledger.
::testing::AssertionResult settledMeeting(const TempFolder& folder) {
    writeFile(
        folder / "card.csv",
        "race,post,dog,score\n1,1,Ace 1,120\n1,2,Ace 2,110\n1,3,Ace 3,100\n2,1,Bee 1,118\n2,2,Bee 2,117\n"
        "2,3,Bee 3,99\n");
    writeFile(folder / "results.csv", "race,post,finish\n1,1,1\n1,2,2\n1,3,3\n");
    const std::string ledger = (folder / "LEDGER.DB").string();
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"import-races", (folder / "card.csv").string(), "--into", (folder / "races").string()},
             {"record", "--from", (folder / "races").string(), "--ledger", ledger, "--date", "2027-01-08",
              "--track", "Ashby"},
             {"import-results", (folder / "results.csv").string(), "--ledger", ledger, "--date", "2027-01-08",
              "--track", "Ashby"},
         }) {
        const auto run = quendal(args);
        if (run.status != 0) return ::testing::AssertionFailure() << run.err;
    }
    return ::testing::AssertionSuccess();
}

TEST(RemovalPty, OnlyAYesOnTheTerminalTakesAnythingOut) {
    TempFolder folder;
    ASSERT_TRUE(settledMeeting(folder));
    const std::string ledger = (folder / "LEDGER.DB").string();
    const std::string before = readFile(folder / "LEDGER.DB");
    const struct {
        const char* command;
        const char* answer;
        int status;
        const char* said;
    } cases[] = {
        {"forget", "n\r", 1, "not confirmed; nothing was changed"},
        {"forget", "\r", 1, "not confirmed; nothing was changed"},
        {"forget", "\x04", 1, "not confirmed; nothing was changed"},
        {"import-results --undo", "no\r", 1, "not confirmed; nothing was changed"},
        {"import-results --undo", "Y\r", 0,
         "removed the results of 2027-01-08 \"Ashby\": 3 results and 0 dividends"},
        {"forget", "yes\r", 0, "forgot the meeting 2027-01-08 \"Ashby\": its card of 2 races"},
    };
    for (const auto& c : cases) {
        PtySession s(quendalScript(folder, std::string(c.command) + " --ledger '" + ledger +
                                               "' --date 2027-01-08 --track ashby"),
                     folder.path());
        ASSERT_TRUE(s.waitForText("[y/N]", kWait)) << c.command << "\n" << s.screenText();
        s.send(c.answer);
        ASSERT_TRUE(s.waitForExit(kWait)) << s.screenText();
        EXPECT_TRUE(s.exitedWithCode(c.status)) << c.command << " " << c.answer << ": " << s.exitStatus();
        EXPECT_NE(s.output().find(c.said), std::string::npos) << s.output();
        if (c.status != 0) {
            EXPECT_EQ(readFile(folder / "LEDGER.DB"), before) << c.command << " " << c.answer;
        }
    }
    const auto left = quendal({"ledger", "--ledger", ledger, "--meetings"});
    EXPECT_EQ(left.out, "no meetings are recorded\n") << left.err;
}

}  // namespace
}  // namespace quendal::pty
