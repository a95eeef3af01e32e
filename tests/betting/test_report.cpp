// The report frame on printer and screen, the paging prompt, the race
// separator, the contender list and the five-row block.
#include <gtest/gtest.h>

#include "betting/report.h"
#include "tests/betting/test_analysis_fixture.h"

namespace quendal::betting {
namespace {

using test_support::AnalysisFixture;
using test_support::printedAs;
using test_support::shownAs;

class ReportTest : public ::testing::Test, public AnalysisFixture {
protected:
    void SetUp() override {
        race(3, 7, {5, 2, 7}, {});
        table.dogName[3][5] = "Red";
        table.dogName[3][2] = "Ace";
        table.dogName[3][7] = "Bo";
        select(3);
    }

    // A decision with a one-line body and a list of three contenders.
    Decision frame() {
        Decision d;
        d.title = "EXACTA";
        d.race = 3;
        d.form = BodyForm::Lines;
        d.body = {"the body"};
        d.lists = {{3, 3, false}};
        return d;
    }

    const std::vector<std::string> printedFrame = printedAs(
        {"", "Race # 3", "", "EXACTA", "", "the body", "", " 5 - Red     2 - Ace     7 - Bo    ", ""});
};

TEST_F(ReportTest, PrinterCopyIsTheRaceTheTitleTheBodyAndTheList) {
    printerOnly();
    writer.write(frame(), output);
    EXPECT_EQ(machine.printed(), printedFrame);
    EXPECT_EQ(row(2), "");  // nothing shown
    EXPECT_EQ(machine.polls(), 0);
}

TEST_F(ReportTest, ScreenPageHasTheRaceTheTitleTheBodyTheListAndThePrompt) {
    screenOnly("C");
    writer.write(frame(), output);
    // The title, race line, title, body and list; the prompt blanked once answered.
    EXPECT_TRUE(quendal::test_support::matchesGoldenScreen(machine.screen(), "betting-report-page"));
    EXPECT_TRUE(machine.printed().empty());
    EXPECT_TRUE(machine.scriptUsedUp());
}

TEST_F(ReportTest, PrintOnTheScreenPrintsThePageAndShowsItAgain) {
    screenOnly("PpC");
    writer.write(frame(), output);
    std::vector<std::string> twice = printedFrame;
    twice.insert(twice.end(), printedFrame.begin(), printedFrame.end());
    EXPECT_EQ(machine.printed(), twice);
    EXPECT_EQ(row(9), shownAs("the body"));
    EXPECT_TRUE(machine.scriptUsedUp());
}

TEST_F(ReportTest, WithBothThePrinterComesFirstAndPrintIsRefused) {
    both("P{UP}{ENTER}xc");
    writer.write(frame(), output);
    EXPECT_EQ(machine.printed(), printedFrame);
    EXPECT_EQ(row(9), shownAs("the body"));
    EXPECT_TRUE(machine.scriptUsedUp());
}

TEST_F(ReportTest, PagingPromptStandsOnRow22UntilAnswered) {
    screenOnly("x");
    EXPECT_THROW(writer.askPrintOrContinue(output.printerOn), ScriptEnded);
    EXPECT_EQ(row(22).find("[P]RINT, [C]ONTINUE:"), 28u);  // centred: column 29
    machine.addKeys("p");
    EXPECT_EQ(writer.askPrintOrContinue(output.printerOn), 'P');
    EXPECT_EQ(row(22), "");
}

TEST_F(ReportTest, RaceSeparatorIsABlankAnd78EqualSigns) {
    writer.printRaceSeparator();
    ASSERT_EQ(machine.printed().size(), 1u);
    EXPECT_EQ(machine.printed()[0], " " + std::string(78, '='));
}

TEST_F(ReportTest, ContenderListBreaksAbove78OnScreenAndAbove80OnPrinter) {
    // Items of 40 characters: two fit a printer line, not a screen line.
    const std::string name(31, 'N');
    const std::string item1 = " 5 - " + name + "    ";
    const std::string item2 = " 2 - " + name + "    ";
    const std::string item3 = " 7 - " + name + "    ";
    for (int d : {5, 2, 7}) table.dogName[3][d] = name;

    module.row = 15;
    writer.showContenders(3, 3);
    EXPECT_EQ(module.row, 17);
    EXPECT_EQ(row(15), shownAs(item1));
    EXPECT_EQ(row(16), shownAs(item2));
    EXPECT_EQ(row(17), shownAs(item3));

    writer.printContenders(3, 3);
    EXPECT_EQ(machine.printed(), printedAs({item1 + item2, item3}));

    // A first item of 79 characters does not fit the empty screen line, which
    // is written (blank) before it; on the printer it fits.
    table.dogName[3][5] = std::string(70, 'L');
    const std::string longItem = " 5 - " + table.dogName[3][5] + "    ";
    module.row = 18;
    writer.showContenders(3, 1);
    EXPECT_EQ(module.row, 19);
    EXPECT_EQ(row(18), "");
    EXPECT_EQ(row(19), shownAs(longItem));
    writer.printContenders(3, 1);
    EXPECT_EQ(machine.printed().back(), printedAs(longItem));
}

TEST_F(ReportTest, ContenderListOfNoDogsWritesNothingAndKeepsTheRow) {
    module.row = 15;
    writer.showContenders(3, 0);
    writer.printContenders(3, 0);
    EXPECT_EQ(module.row, 15);
    EXPECT_EQ(row(15), "");
    EXPECT_TRUE(machine.printed().empty());

    // A count beyond the race's dogs lists only the dogs it has.
    race(4, 2, {2, 1}, {});
    writer.printContenders(4, 9);
    EXPECT_EQ(machine.printed(), printedAs({" 2 - Dog 2     1 - Dog 1    "}));
}

TEST_F(ReportTest, BlockIsLinesOneTwoThreeTwoFour) {
    const std::array<std::string, 4> lines{"  5  ", "-----", " 3  7", " 1  2"};
    module.row = 9;
    writer.showBlock(lines);
    EXPECT_EQ(module.row, 13);
    EXPECT_EQ(row(9), shownAs("  5  "));
    EXPECT_EQ(row(10), shownAs("-----"));
    EXPECT_EQ(row(11), shownAs(" 3  7"));
    EXPECT_EQ(row(12), shownAs("-----"));
    EXPECT_EQ(row(13), shownAs(" 1  2"));
    writer.printBlock(lines);
    EXPECT_EQ(machine.printed(), printedAs({"  5  ", "-----", " 3  7", "-----", " 1  2"}));
}

}  // namespace
}  // namespace quendal::betting
