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
// Drives the built factors program through its screens, waiting after key sequences for the text
// they bring, and then compares the records of FACTOR.VAL byte by byte. A Folder holds the files
// of a run, choose() pairs keys with the expected answer, and recordOf() picks a record by number,
// counted from 1. Record 1 holds the count, and factor files start at record 2. The tests cover a
// full session, ends by signal and two programs on one file. Each wait gives up after five
// seconds.
constexpr auto kWait = 5s;

// Key 5 of the factors menu starts MENU, so the folder needs a link to the built menu program.
// Tests declare the Folder before their sessions; C++ destroys locals in reverse order, so the
// session objects go before the folder does.
struct Folder {
    quendal::test_support::TempFolder folder;
    Folder() {
        fs::create_symlink(QUENDAL_MENU, folder / "MENU.EXE");
        quendal::test_support::writeFile(folder / "CONFIG.FIL", "C\r\nC\r\nC\r\n");
    }
    std::string factorVal() const { return quendal::test_support::readFile(folder / "FACTOR.VAL"); }
    // Writes one count record and then one record for each factor file, so three files make four
    // records.
    void setFiles(const std::vector<FactorFile>& files) const {
        const auto bytes = buildFactorVal(files);
        quendal::test_support::writeFile(folder / "FACTOR.VAL", std::string(bytes.begin(), bytes.end()));
    }
};

// Types keys and waits for the text they bring on screen.
::testing::AssertionResult choose(pty::PtySession& s, std::string_view keys, std::string_view shows) {
    s.send(keys);
    if (s.waitForText(shows, kWait)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << shows << "\" after the keys:\n" << s.screenText();
}

TEST(FactorsPty, CreateEditListAndDeleteThenReadTheFileBack) {
    Folder f;
    pty::PtySession s(QUENDAL_FACTORS, f.folder.path());
    ASSERT_TRUE(s.waitForText("Factor Valuation Menu", kWait)) << s.screenText();
    EXPECT_EQ(s.rowText(2), std::string(27, ' ') + "Quendal -- Factor Values");

    ASSERT_TRUE(choose(s, "1", "Enter new file name:"));
    ASSERT_TRUE(choose(s, "alpha\r", "Wild Card"));
    ASSERT_TRUE(choose(s, "150\r", " 150.0"));
    s.send(kF1);
    ASSERT_TRUE(s.waitForText("Enter your selection:", kWait)) << s.screenText();

    ASSERT_TRUE(choose(s, "1", "Enter new file name:"));
    ASSERT_TRUE(choose(s, "beta\r", "Wild Card"));
    s.send(kF1);
    ASSERT_TRUE(s.waitForText("Enter your selection:", kWait)) << s.screenText();

    ASSERT_TRUE(choose(s, "2", "Enter File Name or Number:"));
    ASSERT_TRUE(choose(s, "ALPHA\r", "File Edit: ALPHA"));
    s.send(pty::keys::kDown);  // cursor down to Post
    ASSERT_TRUE(choose(s, "-.5\r", "-.5"));
    s.send(kF1);
    ASSERT_TRUE(s.waitForText("Enter your selection:", kWait)) << s.screenText();

    ASSERT_TRUE(choose(s, "3", "Current Factor Files"));
    // Names typed in lower case are listed in capitals. Waiting for the second entry first lets
    // the check of row 7 read a list already drawn that far.
    ASSERT_TRUE(s.waitForRow(8, " 2)  BETA", kWait)) << s.screenText();
    EXPECT_EQ(s.rowText(7), std::string(26, ' ') + " 1)  ALPHA");
    ASSERT_TRUE(choose(s, " ", "Enter your selection:"));

    ASSERT_TRUE(choose(s, "4", "Enter File Name or Number:"));
    // Number 2 is BETA's place in the list above, not its record number, which is 3.
    ASSERT_TRUE(choose(s, "2\r", "Are you sure?"));
    ASSERT_TRUE(choose(s, "y", "DONE!"));
    ASSERT_TRUE(choose(s, "x", "Enter your selection:"));

    s.send("5");
    ASSERT_TRUE(s.waitForText("Leave Quendal", kWait)) << s.screenText();  // MENU has started

    // The typed 150 is 1500 tenths in the first value, and "-.5" is -5 in the second.
    FactorFile alpha = file("ALPHA", 0, 1500);
    alpha.values[1] = -5;
    const std::string bytes = f.factorVal();
    // Deleting lowers the count but does not shorten the file, so all three records are still
    // there.
    ASSERT_EQ(bytes.size(), 3 * kRecordBytes);
    // The count sits in bytes 21 and 22, low byte first, and is the number of the last record in
    // use: 2 means one file left. The length 2 is given because a C string would end at the zero
    // byte.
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
        ASSERT_TRUE(choose(s, "1", "Enter new file name:"));
        ASSERT_TRUE(choose(s, "kept\r", "Wild Card"));
        s.send(kF1);
        ASSERT_TRUE(s.waitForText("Enter your selection:", kWait)) << s.screenText();
        if (sig == 0) {
            // Byte 3 is what the Ctrl-C key sends; the other two signals go to the program without
            // a key.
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

TEST(FactorsPty, QuitKeyOrKillRightAfterANewFileKeepsIt) {
    // The count record is written with the new file, so nothing is left for
    // the end of the run to write: Ctrl-\ (SIGQUIT, typed at the terminal)
    // and SIGKILL keep the file as a normal end does.
    for (const int sig : {SIGQUIT, SIGKILL}) {
        Folder f;
        pty::PtySession s(QUENDAL_FACTORS, f.folder.path());
        ASSERT_TRUE(s.waitForText("Factor Valuation Menu", kWait)) << s.screenText();
        ASSERT_TRUE(choose(s, "1", "Enter new file name:"));
        ASSERT_TRUE(choose(s, "kept\r", "Wild Card"));
        ASSERT_TRUE(choose(s, kF1, "Enter your selection:"));
        if (sig == SIGQUIT) {
            s.send("\x1c");
        } else {
            // SIGKILL cannot be caught, so the program gets no chance to write anything or to
            // reset the terminal; the terminal modes are not compared in this test.
            s.signal(sig);
        }
        ASSERT_TRUE(s.waitForExit(kWait)) << sig;
        const std::string bytes = f.factorVal();
        ASSERT_EQ(bytes.size(), 2 * kRecordBytes) << sig;
        EXPECT_EQ(bytes.substr(20, 2), std::string("\x02\x00", 2)) << sig;
        EXPECT_EQ(recordOf(bytes, 2), recordBytesOf(file("KEPT"))) << sig;
    }
}

// The count starts at 4. B saves YY as record 5, then A saves XX as record 6. Deleting F1 moves
// the later records down by one: F2 to 2, F3 to 3, YY to 4, XX to 5. B opened F2 when it was
// record 3, so its save has to find the record anew; writing to 3 would destroy F3.
TEST(FactorsPty, TwoCopiesKeepEachOthersWork) {
    Folder f;
    f.setFiles({file("F1"), file("F2"), file("F3")});
    pty::PtySession a(QUENDAL_FACTORS, f.folder.path());
    pty::PtySession b(QUENDAL_FACTORS, f.folder.path());
    ASSERT_TRUE(a.waitForText("Factor Valuation Menu", kWait)) << a.screenText();
    ASSERT_TRUE(b.waitForText("Factor Valuation Menu", kWait)) << b.screenText();

    ASSERT_TRUE(choose(a, "1", "Enter new file name:"));  // A: a new file in the editor
    ASSERT_TRUE(choose(a, "xx\r", "Wild Card"));
    ASSERT_TRUE(choose(b, "1", "Enter new file name:"));  // B: another, saved first
    ASSERT_TRUE(choose(b, "yy\r", "Wild Card"));
    // B saves while A still holds an unsaved new file, so A has to add its record behind YY and
    // not under the same number.
    ASSERT_TRUE(choose(b, kF1, "Enter your selection:"));
    ASSERT_TRUE(choose(a, kF1, "Enter your selection:"));

    ASSERT_TRUE(choose(b, "2", "Enter File Name or Number:"));  // B: F2 in the editor
    ASSERT_TRUE(choose(b, "F2\r", "File Edit: F2"));
    ASSERT_TRUE(choose(a, "4", "Enter File Name or Number:"));  // A deletes F1 meanwhile
    ASSERT_TRUE(choose(a, "1\r", "Are you sure?"));
    ASSERT_TRUE(choose(a, "y", "DONE!"));
    ASSERT_TRUE(choose(a, "x", "Enter your selection:"));
    ASSERT_TRUE(choose(b, "50\r", "  50.0"));
    ASSERT_TRUE(choose(b, kF1, "Enter your selection:"));

    ASSERT_TRUE(choose(a, "5", "Leave Quendal"));  // both leave through MENU
    ASSERT_TRUE(choose(b, "5", "Leave Quendal"));
    a.send("4");
    b.send("4");
    EXPECT_TRUE(a.waitForExit(kWait));
    EXPECT_TRUE(b.waitForExit(kWait));

    const std::string bytes = f.factorVal();
    EXPECT_EQ(bytes.substr(20, 2), std::string("\x05\x00", 2));
    EXPECT_EQ(recordOf(bytes, 2), recordBytesOf(file("F2", 0, 500)));  // B's save followed F2
    EXPECT_EQ(recordOf(bytes, 3), recordBytesOf(file("F3")));
    EXPECT_EQ(recordOf(bytes, 4), recordBytesOf(file("YY")));
    EXPECT_EQ(recordOf(bytes, 5), recordBytesOf(file("XX")));
}

}  // namespace
}  // namespace quendal::factors
