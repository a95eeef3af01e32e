// Exacta and Quinella: their branches and group limits, label order, races
// with fewer than two dogs, and the report.
#include <gtest/gtest.h>

#include "tests/betting/test_analysis_fixture.h"

namespace quendal::betting {
namespace {

using test_support::AnalysisFixture;
using test_support::printedAs;
using test_support::shownAs;

// Checks Exacta and Quinella bodies against margins, where the margin of rank k decides whether
// rank k + 1 joins the group. ranked() refills race 1 and selects it, then a body helper decides
// and leaves the group size in the carried state. That count is overwritten by the next decision,
// so each test reads it straight after the body it belongs to.
class ExactaQuinellaTest : public ::testing::Test, public AnalysisFixture {
protected:
    // Dogs 5, 3, 7, 1, 2, 4, 6, 8 ranked in that order with these margins.
    void ranked(std::initializer_list<int> margins) {
        race(1, 8, {5, 3, 7, 1, 2, 4, 6, 8}, margins);
        select(1);
    }
};

struct BodyCase {
    std::initializer_list<int> margins;
    const char* body;
    int contenders;
};

// The first margin picks the form: 11 and 12 give straight pairs led by the top dog, 8 to 10 box
// the top dog with each other contender, 4 and 7 box the whole group. With a first margin of 4, a
// second of 8 or 9 splits three dogs into separate pair boxes.
TEST_F(ExactaQuinellaTest, ExactaBranches) {
    // m2 = 6 or 9 takes rank 3 into the group; m2 >= 10 keeps the top two.
    const BodyCase cases[] = {
        {{12, 6}, " 5- 3   5- 7  ", 3},
        {{11, 6}, " 5- 3   5- 7  ", 3},
        {{10, 6}, " 5- 3 BOX   5- 7 BOX  ", 3},
        {{9, 6}, " 5- 3 BOX   5- 7 BOX  ", 3},
        {{8, 6}, " 5- 3 BOX   5- 7 BOX  ", 3},
        {{7, 6}, " 3- 5- 7 BOX", 3},
        {{4, 6}, " 3- 5- 7 BOX", 3},
        {{4, 7}, " 3- 5- 7 BOX", 3},
        {{4, 8}, " 3- 5 BOX   5- 7 BOX   3- 7 BOX  ", 3},
        {{4, 9}, " 3- 5 BOX   5- 7 BOX   3- 7 BOX  ", 3},
        {{4, 10}, " 3- 5 BOX  ", 2},
        {{12, 10}, " 5- 3  ", 2},
    };
    for (const auto& c : cases) {
        ranked(c.margins);
        // The message shows just the first margin, so cases sharing it, such as those with 4, are
        // told apart by the bodies.
        EXPECT_EQ(exactaBody(), c.body) << *c.margins.begin();
        EXPECT_EQ(carried.contenderCount, c.contenders);
    }
}

TEST_F(ExactaQuinellaTest, GroupLimits) {
    // From two dogs: 7 < 10 adds rank 3, 5 < 6 rank 4, 4 < 5 rank 5, 4 < 5 rank 6.
    ranked({4, 7, 5, 4, 20});
    EXPECT_EQ(exactaBody(), " 1- 2- 3- 5- 7 BOX");
    // The same five dogs that Exacta boxes are too many for Quinella, which still accepts four
    // below.
    EXPECT_EQ(quinellaBody(), "Too close to call");
    EXPECT_EQ(carried.contenderCount, 0);

    ranked({4, 7, 5, 4, 4});
    // The fifth margin of 4 now brings in rank 6, one dog more than Exacta takes.
    EXPECT_EQ(exactaBody(), "Too close to call");
    EXPECT_EQ(carried.contenderCount, 0);

    ranked({4, 7, 5, 20});
    EXPECT_EQ(quinellaBody(), " 1- 3- 5- 7 BOX");
    EXPECT_EQ(carried.contenderCount, 4);
}

TEST_F(ExactaQuinellaTest, QuinellaBranches) {
    const BodyCase cases[] = {
        {{12, 6}, " 3- 5   5- 7  ", 3}, {{11, 6}, " 3- 5   5- 7  ", 3}, {{10, 6}, " 3- 5- 7 BOX", 3},
        {{6, 6}, " 3- 5- 7 BOX", 3},    {{6, 10}, " 3- 5 BOX", 2},
    };
    for (const auto& c : cases) {
        ranked(c.margins);
        EXPECT_EQ(quinellaBody(), c.body) << *c.margins.begin();
        EXPECT_EQ(carried.contenderCount, c.contenders);
    }
}

TEST_F(ExactaQuinellaTest, TopDogFirstOnlyInTheStraightExacta) {
    race(1, 12, {12, 3}, {12, 10});
    select(1);
    EXPECT_EQ(exactaBody(), "12- 3  ");
    // No new select() is needed, as slot and dog count stay the same; a changed count would leave
    // dogBound stale.
    race(1, 12, {12, 3}, {9, 10});
    EXPECT_EQ(exactaBody(), "12- 3 BOX  ");
    race(1, 12, {12, 3}, {4, 10});
    EXPECT_EQ(exactaBody(), " 3-12 BOX  ");
    race(1, 12, {12, 3}, {12, 10});
    EXPECT_EQ(quinellaBody(), " 3-12  ");
}

TEST_F(ExactaQuinellaTest, RacesWithFewerThanTwoDogsAreRefused) {
    ranked({4, 9, 5, 4, 20});
    exactaBody();  // leaves labels of five ranks behind
    for (int dogs : {0, 1}) {
        // Margins of 1 would widen a group if they were read, so the refusal has to come from the
        // dog count.
        race(2, dogs, {}, {1, 1});
        select(2);
        EXPECT_EQ(exactaBody(), "Too few dogs in this race to bet");
        EXPECT_EQ(quinellaBody(), "Too few dogs in this race to bet");
        EXPECT_EQ(carried.contenderCount, 0);
    }
    // Two dogs close together: the group cannot grow past them.
    race(2, 2, {2, 1}, {1, 1});
    // Selecting again raises dogBound from 1 to 2.
    select(2);
    EXPECT_EQ(exactaBody(), " 1- 2 BOX");
    EXPECT_EQ(quinellaBody(), " 1- 2 BOX");
    EXPECT_EQ(carried.contenderCount, 2);
}

TEST_F(ExactaQuinellaTest, ReportOnPrinterAndScreen) {
    ranked({9, 6});
    both("PC");
    report('C');
    EXPECT_EQ(machine.printed(), printedAs({"", "Race # 1", "", "EXACTA", "", "5- 3 BOX   5- 7 BOX  ", "",
                                            " 5 - Dog 5     3 - Dog 3     7 - Dog 7    ", ""}));
    EXPECT_EQ(row(7), shownAs("EXACTA"));
    EXPECT_EQ(row(9), shownAs("5- 3 BOX   5- 7 BOX  "));  // the wrapped line skips its leading blank
    // Dogs are listed in rank order, not by number.
    EXPECT_EQ(row(11), shownAs(" 5 - Dog 5     3 - Dog 3     7 - Dog 7    "));
    EXPECT_TRUE(machine.scriptUsedUp());

    // A refusal lists no dogs.
    ranked({4, 9, 5, 4, 4});
    screenOnly("C");
    report('D');
    EXPECT_EQ(row(7), shownAs("QUINELLA"));
    EXPECT_EQ(row(9), shownAs("Too close to call"));
    // The earlier report put its dog list on this row, so the new one must also have cleared it.
    EXPECT_EQ(row(11), "");
}

}  // namespace
}  // namespace quendal::betting
