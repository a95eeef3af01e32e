// Daily Double: pairings of the two groups, group limits and stored counts,
// races without dogs, and the report with its per-race sections.
#include <gtest/gtest.h>

#include "tests/betting/test_analysis_fixture.h"

namespace quendal::betting {
namespace {

using test_support::AnalysisFixture;
using test_support::printedAs;
using test_support::shownAs;

class DailyDoubleTest : public ::testing::Test, public AnalysisFixture {
protected:
    // Races 4 and 5 of eight dogs each; the first race is the one analysed.
    void pair(std::initializer_list<int> ranked4, std::initializer_list<int> margins4,
              std::initializer_list<int> ranked5, std::initializer_list<int> margins5) {
        race(4, 12, ranked4, margins4);
        race(5, 8, ranked5, margins5);
        select(4);
    }
    std::int16_t stored(int race) const { return carried.storedContenderCount[race]; }
};

TEST_F(DailyDoubleTest, PairsEveryContenderOfTheFirstRaceWithEveryOneOfTheSecond) {
    struct Case {
        std::initializer_list<int> ranked4, margins4, ranked5, margins5;
        std::string body;
    };
    const Case cases[] = {
        {{3}, {20}, {1}, {20}, " 3- 1"},
        {{5, 3}, {9, 20}, {4, 1}, {9, 20}, " 3- 1   3- 4   5- 1   5- 4"},
        {{12}, {20}, {3}, {20}, "12- 3"},
        {{12, 9}, {9, 20}, {3}, {20}, " 9- 3  12- 3"},
    };
    for (const auto& c : cases) {
        pair(c.ranked4, c.margins4, c.ranked5, c.margins5);
        EXPECT_EQ(dailyDoubleBody(), c.body);
    }
    EXPECT_EQ(stored(4), 2);
    EXPECT_EQ(stored(5), 1);
    EXPECT_EQ(carried.contenderCount, 1);
}

TEST_F(DailyDoubleTest, GroupsOfFourGiveSixteenPairingsOnTwoLines) {
    pair({1, 2, 3, 4}, {9, 5, 4, 20}, {5, 6, 7, 8}, {9, 5, 4, 20});
    const std::string body = dailyDoubleBody();
    EXPECT_EQ(body.size(), 110u);
    EXPECT_EQ(stored(4), 4);
    EXPECT_EQ(stored(5), 4);
    both("C");
    report('B');
    // The first line skips the leading blank and ends with one blank of a break.
    EXPECT_EQ(machine.printed()[5], printedAs(body.substr(1, 76)));
    EXPECT_EQ(machine.printed()[6], printedAs(body.substr(76)));
    EXPECT_EQ(machine.printed()[7], "");
    // On the screen the second line stands on row 10, the race sections below it.
    EXPECT_EQ(row(9), shownAs(body.substr(1, 76)));
    EXPECT_EQ(row(10), shownAs(body.substr(76)));
    EXPECT_EQ(row(12), shownAs("Race # 4"));
    EXPECT_EQ(row(13), shownAs(" 1 - Dog 1     2 - Dog 2     3 - Dog 3     4 - Dog 4    "));
    EXPECT_EQ(row(15), shownAs("Race # 5"));
}

TEST_F(DailyDoubleTest, TooLargeAGroupRefusesAndStoresNoCountForIt) {
    carried.storedContenderCount[4] = 2;
    carried.storedContenderCount[5] = 3;
    // First race too close: the second is not examined.
    pair({1, 2, 3, 4, 5}, {9, 5, 4, 4, 20}, {1}, {20});
    EXPECT_EQ(dailyDoubleBody(), "Do NOT bet -- too close to call.");
    EXPECT_EQ(carried.contenderCount, 0);
    EXPECT_EQ(stored(4), 2);
    EXPECT_EQ(stored(5), 3);
    // First race accepted, second too close: the first race's count is stored.
    pair({1, 2, 3, 4}, {9, 5, 4, 20}, {1, 2, 3, 4, 5}, {9, 5, 4, 4, 20});
    EXPECT_EQ(dailyDoubleBody(), "Do NOT bet -- too close to call.");
    EXPECT_EQ(stored(4), 4);
    EXPECT_EQ(stored(5), 3);
}

TEST_F(DailyDoubleTest, ARaceWithoutDogsIsRefusedByName) {
    pair({1, 2}, {9, 20}, {}, {});
    dailyDoubleBody();  // labels of the first race's ranks are left behind
    race(5, 0, {}, {});
    EXPECT_EQ(dailyDoubleBody(), "Do NOT bet -- no dogs in race # 5.");
    race(4, 0, {}, {});
    EXPECT_EQ(dailyDoubleBody(), "Do NOT bet -- no dogs in race # 4.");
    EXPECT_EQ(carried.contenderCount, 0);
}

TEST_F(DailyDoubleTest, ReportHasASectionPerRace) {
    pair({5, 3}, {9, 20}, {4, 1}, {9, 20});
    both("pC");
    report('B');
    EXPECT_EQ(
        machine.printed(),
        printedAs({"", "Race # 4", "", "DAILY DOUBLE", "", "3- 1   3- 4   5- 1   5- 4", "", "Race # 4",
                   " 5 - Dog 5     3 - Dog 3    ", "", "Race # 5", " 4 - Dog 4     1 - Dog 1    ", ""}));
    EXPECT_EQ(row(7), shownAs("DAILY DOUBLE"));
    EXPECT_EQ(row(9), shownAs("3- 1   3- 4   5- 1   5- 4"));
    EXPECT_EQ(row(11), shownAs("Race # 4"));
    EXPECT_EQ(row(12), shownAs(" 5 - Dog 5     3 - Dog 3    "));
    EXPECT_EQ(row(14), shownAs("Race # 5"));
    EXPECT_EQ(row(15), shownAs(" 4 - Dog 4     1 - Dog 1    "));
    EXPECT_EQ(currentRace, 4);
    EXPECT_EQ(carried.contenderCount, 2);
}

TEST_F(DailyDoubleTest, RefusalListsNoDogsWhateverWasStoredBefore) {
    pair({1, 2}, {9, 20}, {3}, {20});
    dailyDoubleBody();  // stores 2 and 1
    pair({1, 2, 3, 4, 5}, {9, 5, 4, 4, 20}, {3}, {20});
    both("C");
    report('B');
    EXPECT_EQ(machine.printed(),
              printedAs({"", "Race # 4", "", "DAILY DOUBLE", "", "Do NOT bet -- too close to call.", "",
                         "Race # 4", "", "Race # 5", ""}));
    EXPECT_EQ(row(11), shownAs("Race # 4"));
    EXPECT_EQ(row(12), "");
    EXPECT_EQ(row(13), "");
    EXPECT_EQ(row(14), shownAs("Race # 5"));
    EXPECT_EQ(row(15), "");
    EXPECT_EQ(carried.contenderCount, 0);
}

}  // namespace
}  // namespace quendal::betting
