// Win/Place/Show: odds bands, place and show rules, races with few dogs, and
// the report on printer and screen.
#include <gtest/gtest.h>

#include "tests/betting/test_analysis_fixture.h"

namespace quendal::betting {
namespace {

using test_support::AnalysisFixture;
using test_support::printedAs;
using test_support::shownAs;

// Runs the Win/Place/Show report for races with chosen margins and compares its four lines: win,
// place, show and an extra show bet that may be empty. The first margin alone settles the win line
// and, given enough dogs, the place line; the second and third settle the two show lines. Each run
// adds to the same printer record and leaves its labels in the fixture, so tests that look at
// printed output or at leftovers depend on the order of their runs.
class WinPlaceShowTest : public ::testing::Test, public AnalysisFixture {
protected:
    // Dogs 5, 3, 7 and 1 ranked first to fourth in a race of 8, on the printer.
    std::array<std::string, 4> lines(int m1, int m2, int m3) {
        // Only the first four ranks are given, as no bet here reaches past rank 4.
        race(2, 8, {5, 3, 7, 1}, {m1, m2, m3});
        select(2);
        printerOnly();
        return reportLines(report('A'));
    }
};

TEST_F(WinPlaceShowTest, WinLineTakesTheOddsBandOfTheTopMargin) {
    // Both ends of each band are tried: below 5 no bet, then 5 to 6, 7 to 10, 11 to 13, 14 to 16,
    // and 17 upward without a limit.
    const std::pair<int, const char*> cases[] = {
        {4, "Do not bet WIN -- too close"},       {0, "Do not bet WIN -- too close"},
        {5, "Bet dog  5 at odds 4-1 or better"},  {6, "Bet dog  5 at odds 4-1 or better"},
        {7, "Bet dog  5 at odds 3-1 or better"},  {10, "Bet dog  5 at odds 3-1 or better"},
        {11, "Bet dog  5 at odds 2-1 or better"}, {13, "Bet dog  5 at odds 2-1 or better"},
        {14, "Bet dog  5 at odds 1-1 or better"}, {16, "Bet dog  5 at odds 1-1 or better"},
        {17, "Bet dog  5 at odds 1-2 or better"}, {300, "Bet dog  5 at odds 1-2 or better"},
    };
    for (const auto& [m1, win] : cases) EXPECT_EQ(lines(m1, 9, 9)[0], win) << "m1 = " << m1;
}

TEST_F(WinPlaceShowTest, PlaceNamesTwoDogsBelowEightAndTheTopDogFromEight) {
    EXPECT_EQ(lines(7, 9, 9)[1], "Bet dogs  5 &  3 to PLACE");
    EXPECT_EQ(lines(4, 9, 9)[1], "Bet dogs  5 &  3 to PLACE");  // written also without a WIN bet
    EXPECT_EQ(lines(8, 9, 9)[1], "Bet dog  5 to PLACE");
}

TEST_F(WinPlaceShowTest, ShowLinesFollowTheSecondAndThirdMargins) {
    struct Case {
        int m2, m3;
        const char* show;
        const char* extra;
    };
    // A second margin below 5 puts show money on ranks 2 and 3, and only then does a third margin
    // below 3 add rank 4. So 4,2 gives both lines, while 5,0 gives neither despite its small third
    // margin.
    const Case cases[] = {
        {4, 3, "Bet SHOW money on dogs  3 &  7", ""},
        {4, 2, "Bet SHOW money on dogs  3 &  7", "Put SHOW money on dog  1 at 5-1 odds or better"},
        {0, 0, "Bet SHOW money on dogs  3 &  7", "Put SHOW money on dog  1 at 5-1 odds or better"},
        {5, 0, "Do not bet SHOW", ""},
    };
    for (const auto& c : cases) {
        const auto l = lines(12, c.m2, c.m3);
        EXPECT_EQ(l[2], c.show) << c.m2 << "," << c.m3;
        EXPECT_EQ(l[3], c.extra) << c.m2 << "," << c.m3;
    }
}

TEST_F(WinPlaceShowTest, TwoDigitDogsStandWithoutALeadingBlank) {
    // A margin of 7 is still below 8, so the place line names both dogs and shows two numbers of
    // two digits side by side.
    race(4, 12, {12, 10}, {7});
    select(4);
    printerOnly();
    const test_support::Block l = reportLines(report('A'));
    EXPECT_EQ(l[0], "Bet dog 12 at odds 3-1 or better");  // m1 = 7
    EXPECT_EQ(l[1], "Bet dogs 12 & 10 to PLACE");
}

TEST_F(WinPlaceShowTest, RacesWithFewDogsNameOnlyTheirOwnDogs) {
    // A full race first leaves labels for all ranks behind.
    lines(2, 0, 0);
    struct Case {
        int dogs;
        std::array<std::string, 4> expected;
    };
    // With margins 5, 0, 0 a full race would get every line. Here the dog count cuts them back:
    // one dog leaves no second name for place, two leave no rank 3 for show, and three leave no
    // rank 4 for the extra bet.
    const Case cases[] = {
        {0, {"Too few dogs in this race to bet", "", "", ""}},
        {1, {"Bet dog  1 at odds 4-1 or better", "Bet dog  1 to PLACE", "Do not bet SHOW", ""}},
        {2, {"Bet dog  1 at odds 4-1 or better", "Bet dogs  1 &  2 to PLACE", "Do not bet SHOW", ""}},
        {3,
         {"Bet dog  1 at odds 4-1 or better", "Bet dogs  1 &  2 to PLACE", "Bet SHOW money on dogs  2 &  3",
          ""}},
    };
    for (const auto& c : cases) {
        race(6, c.dogs, {}, {5, 0, 0});
        select(6);
        EXPECT_EQ(reportLines(report('A')), c.expected) << c.dogs << " dogs";
        // Starts just past the last dog, so with 0 dogs it covers every rank. A label left here
        // would belong to an earlier race.
        for (int k = c.dogs + 1; k <= kMaxDogs; ++k) EXPECT_EQ(carried.postLabels[k], "") << "rank " << k;
    }
}

TEST_F(WinPlaceShowTest, PrinterReportListsTheDogsTheBetsName) {
    carried.contenderCount = 7;  // left by an earlier analysis; not what this report lists
    // The second margin of 4 and the third of 2 bring in ranks 2 to 4, so the list has four dogs
    // and not the seven of the count.
    lines(12, 4, 2);
    EXPECT_EQ(carried.contenderCount, 7);
    EXPECT_EQ(machine.printed(),
              printedAs({"", "Race # 2", "", "WIN, PLACE, SHOW", "", "Bet dog  5 at odds 2-1 or better",
                         "Bet dog  5 to PLACE", "Bet SHOW money on dogs  3 &  7",
                         "Put SHOW money on dog  1 at 5-1 odds or better", "",
                         " 5 - Dog 5     3 - Dog 3     7 - Dog 7     1 - Dog 1    ", ""}));

    // The printer record keeps growing, so its present length marks where the next report begins.
    const std::vector<std::string> before = machine.printed();
    lines(12, 5, 0);  // only the top dog is named
    const std::vector<std::string> second(machine.printed().begin() + static_cast<long>(before.size()),
                                          machine.printed().end());
    // One line fewer than the report above, which had the extra show bet. The check also guards
    // the index 9 below, where the list stands.
    ASSERT_EQ(second.size(), 11u);
    EXPECT_EQ(second[9], printedAs(" 5 - Dog 5    "));
}

TEST_F(WinPlaceShowTest, ScreenListStartsOnRow14WithThreeOrFourLines) {
    race(2, 8, {5, 3, 7, 1}, {12, 5, 0});
    select(2);
    screenOnly("C");
    report('A');
    EXPECT_EQ(row(7), shownAs("WIN, PLACE, SHOW"));
    EXPECT_EQ(row(9), shownAs("Bet dog  5 at odds 2-1 or better"));
    EXPECT_EQ(row(10), shownAs("Bet dog  5 to PLACE"));
    EXPECT_EQ(row(11), shownAs("Do not bet SHOW"));
    // The row of the missing fourth line stays blank, and the list does not move up into it.
    EXPECT_EQ(row(12), "");
    EXPECT_EQ(row(14), shownAs(" 5 - Dog 5    "));

    // Race 2 is still selected, so only its margins change. The next page needs a C of its own, as
    // the first was used up.
    race(2, 8, {5, 3, 7, 1}, {12, 4, 2});
    screenOnly("C");
    report('A');
    EXPECT_EQ(row(12), shownAs("Put SHOW money on dog  1 at 5-1 odds or better"));
    EXPECT_EQ(row(13), "");
    EXPECT_EQ(row(14), shownAs(" 5 - Dog 5     3 - Dog 3     7 - Dog 7     1 - Dog 1    "));
}

}  // namespace
}  // namespace quendal::betting
