// Pic Six: race lines and separator, the refusal, races without dogs, and
// the report without a contender list.
#include <gtest/gtest.h>

#include "tests/betting/test_analysis_fixture.h"

namespace quendal::betting {
namespace {

using test_support::AnalysisFixture;
using test_support::printedAs;
using test_support::shownAs;

// Checks Pic Six over six consecutive races, whose body is a list of separate lines instead of one
// wrapped text. races() fills six slots with groups of the wanted sizes and selects the first.
// Tests may then replace single slots with race(), because the table is read when the decision is
// asked for.
class PicSixTest : public ::testing::Test, public AnalysisFixture {
protected:
    // Margins from the top dog that make a group of 1 to 5 dogs.
    static std::initializer_list<int> groupOf(int n) {
        // Static storage keeps the listed margins alive after the return, since an
        // initializer_list does not own its elements. In {9, 5, 20}, 9 admits rank 2, 5 admits
        // rank 3 and 20 ends the group at three.
        static const std::initializer_list<int> margins[] = {
            {20}, {9, 20}, {9, 5, 20}, {9, 5, 4, 20}, {9, 5, 4, 4, 20}};
        // n must be from 1 to 5, or the index leaves the array.
        return margins[n - 1];
    }
    // Races first..first+5 of eight dogs, ranked in dog order, with these group sizes.
    void races(int first, std::initializer_list<int> groups) {
        int slot = first;
        // With no ranking given, a group of n consists of dogs 1 to n.
        for (int n : groups) race(slot++, 8, {}, groupOf(n));
        select(first);
    }
};

TEST_F(PicSixTest, SixRaceLinesWithSeparatorsBetween) {
    races(1, {4, 4, 4, 4, 4, 4});
    const std::vector<std::string> body = picSixBody();
    const std::string separator = std::string(9, ' ') + std::string(20, '-');
    ASSERT_EQ(body.size(), 11u);
    for (int k = 0; k < 6; ++k) {
        // Race lines take the even indices and separators the odd ones, giving 6 + 5 = 11 lines.
        EXPECT_EQ(body[static_cast<std::size_t>(2 * k)], "Race  " + std::to_string(k + 1) + "   1  2  3  4");
        if (k < 5) {
            EXPECT_EQ(body[static_cast<std::size_t>(2 * k + 1)], separator);
        }
    }
    EXPECT_EQ(carried.contenderCount, 4);
}

TEST_F(PicSixTest, SeparatorFollowsTheLongestLineAndLabelsAreSorted) {
    races(10, {1, 1, 1, 1, 1, 1});
    race(10, 8, {2}, groupOf(1));
    // Ranked 12, 3, 9 but expected as 3, 9, 12. A line has 8 + 3n characters for n dogs, so this
    // one, with 17, sets the dashes for all separators.
    race(12, 12, {12, 3, 9}, groupOf(3));
    const std::vector<std::string> body = picSixBody();
    ASSERT_EQ(body.size(), 11u);
    EXPECT_EQ(body[0], "Race 10   2");
    EXPECT_EQ(body[4], "Race 12   3  9 12");
    EXPECT_EQ(body[1], std::string(9, ' ') + std::string(17, '-'));

    races(1, {2, 1, 3, 1, 2, 2});  // lines of 14, 11, 17, 11, 14 and 14 characters
    EXPECT_EQ(picSixBody()[1], std::string(9, ' ') + std::string(17, '-'));
}

TEST_F(PicSixTest, AGroupOfFiveRefusesAndStopsTheExamination) {
    races(1, {4, 4, 5, 4, 4, 4});
    race(4, 0, {}, {});  // would be refused by name if it were examined
    EXPECT_EQ(picSixBody(), std::vector<std::string>{"Do NOT bet -- too close to call."});
    // The refused group's size stays in the count.
    EXPECT_EQ(carried.contenderCount, 5);
}

TEST_F(PicSixTest, ARaceWithoutDogsIsRefusedByName) {
    races(1, {4, 4, 4, 4, 4, 4});
    race(2, 0, {}, {});
    EXPECT_EQ(picSixBody(), std::vector<std::string>{"Do NOT bet -- no dogs in race # 2."});
    // Race 1 had four contenders, so the empty label and zero count show its group is not left
    // standing.
    EXPECT_EQ(carried.postLabels[1], "");
    EXPECT_EQ(carried.contenderCount, 0);  // no group, unlike a refused one
}

TEST_F(PicSixTest, ReportEndsWithTheBodyOnPrinterAndScreen) {
    races(1, {1, 1, 1, 1, 1, 2});
    both("C");
    report('F');
    // The longest line comes last, 8 + 3 * 2 = 14 characters, yet even the first separator has its
    // width.
    const std::string separator = std::string(9, ' ') + std::string(14, '-');
    EXPECT_EQ(machine.printed(), printedAs({"", "Race # 1", "", "PIC SIX", "", "Race  1   1", separator,
                                            "Race  2   1", separator, "Race  3   1", separator, "Race  4   1",
                                            separator, "Race  5   1", separator, "Race  6   1  2", ""}));
    EXPECT_EQ(row(7), shownAs("PIC SIX"));
    EXPECT_EQ(row(9), shownAs("Race  1   1"));
    EXPECT_EQ(row(10), shownAs(separator));
    // Eleven body lines starting on row 9 end here.
    EXPECT_EQ(row(19), shownAs("Race  6   1  2"));
    EXPECT_EQ(row(20), "");
    EXPECT_EQ(row(21), "");
}

TEST_F(PicSixTest, RefusalReportShowsNoDogList) {
    races(1, {5, 1, 1, 1, 1, 1});
    both("C");
    report('F');
    EXPECT_EQ(machine.printed(),
              printedAs({"", "Race # 1", "", "PIC SIX", "", "Do NOT bet -- too close to call.", ""}));
    EXPECT_EQ(row(9), shownAs("Do NOT bet -- too close to call."));
    // These rows cover both the remaining race lines and a possible dog list.
    for (int r = 10; r <= 21; ++r) EXPECT_EQ(row(r), "") << "row " << r;
}

}  // namespace
}  // namespace quendal::betting
