// MENU headless: its page, each choice, and a program that cannot be started.
#include <gtest/gtest.h>

#include <string>

#include "menu/menu_program.h"
#include "tests/support/test_support.h"

namespace quendal::menu {
namespace {

using quendal::test_support::runHeadless;
using quendal::test_support::TempFolder;
using quendal::test_support::writeFile;

struct MenuRun {
    TempFolder folder;
    HeadlessMachine machine;
    explicit MenuRun(std::string_view script) : machine(folder.path(), script) {}
    quendal::test_support::RunResult run() { return runHeadless(machine, &menuMain); }
    std::string row(int r) { return machine.screen().rowText(r); }
};

TEST(Menu, PageShowsTheTitleAndTheOptionsInOneColumn) {
    MenuRun m("");
    writeFile(m.folder / "S004.SCN", std::string(3840, '\xB0'));
    EXPECT_EQ(m.run().status, 2);  // the script ran out at the prompt
    // The image as background, the title on row 2, the options centred in one
    // column from row 8, the prompt on row 22, and nothing else.
    EXPECT_TRUE(quendal::test_support::matchesGoldenScreen(m.machine.screen(), "menu"));
}

TEST(Menu, EachChoiceStartsItsProgram) {
    struct Case {
        const char* script;
        const char* program;
    } cases[] = {
        {"1", "BETTING"},
        {"2", "TRACKS"},
        {"3", "FACTORS"},
        {"{ENTER}{UP}x9{F1}0 2", "TRACKS"},  // anything but 1 to 4 asks again
    };
    for (const Case& c : cases) {
        MenuRun m(c.script);
        const auto result = m.run();
        EXPECT_EQ(result.status, 0) << c.script;
        EXPECT_EQ(result.handedOverTo, c.program) << c.script;
        EXPECT_TRUE(m.machine.scriptUsedUp()) << c.script;
    }
}

TEST(Menu, ProgramsStartFromTheProgramDrive) {
    MenuRun m("3");
    writeFile(m.folder / "CONFIG.FIL", "D:\r\nA:\r\n");
    EXPECT_EQ(m.run().handedOverTo, "D:FACTORS");
}

TEST(Menu, LeavingEndsTheRunWithoutAHandOver) {
    MenuRun m("4x");
    const auto result = m.run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.handedOverTo, "");
    EXPECT_FALSE(m.machine.scriptUsedUp());  // nothing after the choice is read
}

TEST(Menu, AProgramThatCannotStartIsNamedAndMenuStays) {
    MenuRun m("3");
    m.machine.setHandOverWorks(false);
    EXPECT_EQ(m.run().status, 2);  // back at the prompt when the script ran out
    EXPECT_EQ(m.machine.handedOverTo(), "FACTORS");
    const std::string message = m.row(20);
    EXPECT_EQ(message.substr(message.find_first_not_of(' ')), "FACTORS.EXE could not be started.");
    EXPECT_NE(m.row(22).find("Enter Selection: "), std::string::npos);
    EXPECT_NE(m.row(8).find("1  -  Betting analysis"), std::string::npos);
}

TEST(Menu, AfterAFailedStartTheNextChoiceClearsTheMessageAndLeavingWorks) {
    MenuRun again("1{ENTER}");
    again.machine.setHandOverWorks(false);
    again.run();
    EXPECT_EQ(again.row(20), "");

    MenuRun leave("24");
    leave.machine.setHandOverWorks(false);
    EXPECT_EQ(leave.run().status, 0);
    EXPECT_TRUE(leave.machine.scriptUsedUp());
}

}  // namespace
}  // namespace quendal::menu
