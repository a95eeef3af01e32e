// The title program headless: the banner's layout, the counted key wait,
// the drain and the hand-over to MENU.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"
#include "title/banner.h"
#include "title/title_program.h"

namespace quendal::title {
namespace {

using quendal::test_support::runHeadless;
using quendal::test_support::TempFolder;

TEST(Banner, TableHoldsThreeEqualWidthBlocksOfBlockGlyphsAndTheCredit) {
    const BannerTable& table = bannerTable();
    EXPECT_EQ(table[22], "");
    for (std::size_t blank : {0, 6, 7, 13, 14, 20}) EXPECT_EQ(table[blank], " ") << blank;
    EXPECT_EQ(table[21], kCreditLine);
    for (std::size_t first : {1, 8, 15}) {
        for (std::size_t n = first; n < first + 5; ++n) {
            EXPECT_EQ(table[n].size(), table[first].size()) << n;
            EXPECT_LE(table[n].size(), 79u) << n;
            for (char c : table[n]) {
                const auto byte = static_cast<unsigned char>(c);
                EXPECT_TRUE(byte == ' ' || byte == 219 || byte == 220 || byte == 223)
                    << n << ": " << int(byte);
            }
        }
    }
    EXPECT_LE(kCreditLine.size(), 79u);
}

TEST(Banner, EachLineStartsAfterHalfTheRestOfTheRow) {
    HeadlessMachine machine{std::filesystem::temp_directory_path()};
    CellScreen& screen = machine.screen();
    screen.set(24, 10, Cell{'x', 0x4F});
    showBanner(screen);
    const BannerTable& table = bannerTable();
    // Row, length of its line, first column written.
    struct Case {
        int row;
        std::size_t length;
        int column;
    } cases[] = {
        {1, 1, 40},
        {2, 37, 22},
        {6, 37, 22},
        {7, 1, 40},
        {9, 35, 23},
        {16, 54, 14},
        {20, 54, 14},
        {21, 1, 40},
        {22, kCreditLine.size(), static_cast<int>((80 - kCreditLine.size()) / 2) + 1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(table[c.row - 1].size(), c.length) << c.row;
        EXPECT_EQ(screen.rowBytes(c.row).substr(c.column - 1, c.length), table[c.row - 1]) << c.row;
        EXPECT_EQ(screen.rowBytes(c.row).substr(0, c.column - 1), std::string(c.column - 1, ' ')) << c.row;
    }
    EXPECT_EQ(screen.at(2, 22).ch, ' ');  // the block's first row starts with blanks
    EXPECT_EQ(screen.at(3, 22).ch, 219);
    EXPECT_EQ(screen.at(3, 22).attr, kDefaultAttr);
    EXPECT_EQ(screen.rowText(23), "");
    EXPECT_EQ(screen.at(24, 10), Cell{});  // the screen was cleared first
}

struct TitleRun {
    TempFolder folder;
    HeadlessMachine machine;
    explicit TitleRun(std::string_view script) : machine(folder.path(), script) {}
    quendal::test_support::RunResult run() { return runHeadless(machine, &titleMain); }
};

TEST(TitleWait, KeysEndTheWaitAndAreAllThrownAway) {
    struct Case {
        const char* script;
        long polls;  // looks of the wait plus looks of the drain
    } cases[] = {
        {"x{IDLE}", 2},                // typed while the banner was drawn: the first look ends the wait
        {"{F1}{IDLE}", 2},             // an extended key counts too
        {"abc{ENTER}{IDLE}", 5},       // the rest is drained, up to the first empty look
        {"{IDLE 10}q{IDLE}", 12},      // pressed during the wait
        {"{IDLE 2500}q{IDLE}", 2502},  // pressed at the very last look
    };
    for (const Case& c : cases) {
        TitleRun t(c.script);
        const auto result = t.run();
        EXPECT_EQ(result.status, 0) << c.script;
        EXPECT_EQ(result.handedOverTo, "MENU") << c.script;
        EXPECT_EQ(t.machine.polls(), c.polls) << c.script;
        EXPECT_TRUE(t.machine.scriptUsedUp()) << c.script;
    }
}

TEST(TitleWait, WithNoKeyMenuStartsAfterThe2501stLook) {
    TitleRun t("{IDLE 2501}{IDLE}x");
    const auto result = t.run();
    EXPECT_EQ(result.handedOverTo, "MENU");
    EXPECT_EQ(t.machine.polls(), 2502);      // 2501 looks, then one drain look finds nothing
    EXPECT_FALSE(t.machine.scriptUsedUp());  // the key after the wait is left for MENU's keyboard

    TitleRun late("{IDLE 2501}q{IDLE}");
    late.run();
    EXPECT_EQ(late.machine.polls(), 2503);  // a key just after the last look is drained
}

TEST(TitleWait, BannerIsOnScreenWhileWaiting) {
    TitleRun t("{IDLE 5}");
    EXPECT_EQ(t.run().status, 2);  // the script ran out during the wait
    EXPECT_NE(t.machine.screen().rowText(22).find(kCreditLine), std::string::npos);
    EXPECT_EQ(t.machine.handedOverTo(), "");
}

TEST(TitleHandOver, MissingMenuIsReportedOnRow24UntilAKey) {
    TitleRun t("x{IDLE}zz{IDLE 3}k");
    t.machine.setHandOverWorks(false);
    const auto result = t.run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.handedOverTo, "MENU");
    EXPECT_NE(t.machine.screen().rowText(24).find("MENU.EXE could not be started."), std::string::npos);
    EXPECT_NE(t.machine.screen().rowText(22).find(kCreditLine), std::string::npos);  // the banner stays
    EXPECT_TRUE(t.machine.scriptUsedUp());
    EXPECT_EQ(t.machine.polls(), 2 + 4);  // "zz" typed before the message was shown is discarded
}

}  // namespace
}  // namespace quendal::title
