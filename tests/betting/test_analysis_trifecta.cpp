// Trifecta: its branches, group limits, the block lines, races with fewer
// than three dogs, and the report.
#include <gtest/gtest.h>

#include "tests/betting/test_analysis_fixture.h"

namespace quendal::betting {
namespace {

using test_support::AnalysisFixture;
using test_support::printedAs;
using test_support::shownAs;

using Block = std::array<std::string, 4>;

// Gives a race chosen margins and checks the trifecta bet through the returned body, the four
// block strings and the contender count. A box or a refusal comes back as the body with the block
// empty, while a block bet leaves the body empty. From the third margin on, each one decides
// whether the next rank joins the group, so a large value ends it. Block and count stay in the
// fixture between calls, so running one race after another also shows that old values are cleared.
class TrifectaTest : public ::testing::Test, public AnalysisFixture {
protected:
    // Dogs 5, 3, 7, 1, 2, 4, 6, 8 ranked in that order with these margins.
    void ranked(std::initializer_list<int> margins) {
        race(1, 8, {5, 3, 7, 1, 2, 4, 6, 8}, margins);
        select(1);
    }
};

TEST_F(TrifectaTest, BranchesByTheTopMargins) {
    struct Case {
        int m1, m2;
        const char* body;
        Block block;
    };
    const Block none{};
    // The first margin picks the form: up to 5 with a second of at least 8 gives two keys,
    // otherwise up to 7 a box, 8 to 10 three columns, 11 to 20 two, and from 21 one.
    const Case cases[] = {
        {5, 8, "", {"  5     3  ", "----- -----", " 3  7  5  7", " 3  7  5  7"}},  // two keys
        {0, 30, "", {"  5     3  ", "----- -----", " 3  7  5  7", " 3  7  5  7"}},
        {6, 8, " 3- 5- 7 BOX", none},
        {5, 7, " 3- 5- 7 BOX", none},
        {7, 20, " 3- 5- 7 BOX", none},
        {8, 0, "", {"  5    3  7  3  7", "----- ----- -----", " 3  7   5    3  7", " 3  7  3  7   5  "}},
        {10, 0, "", {"  5    3  7  3  7", "----- ----- -----", " 3  7   5    3  7", " 3  7  3  7   5  "}},
        {11, 0, "", {"  5    3  7", "----- -----", " 3  7   5  ", " 3  7  3  7"}},
        {15, 0, "", {"  5    3  7", "----- -----", " 3  7   5  ", " 3  7  3  7"}},
        {20, 0, "", {"  5    3  7", "----- -----", " 3  7   5  ", " 3  7  3  7"}},
        {21, 0, "", {"  5  ", "-----", " 3  7", " 3  7"}},
    };
    for (const auto& c : cases) {
        // The third margin of 20 keeps rank 4 out, so each case stays with dogs 5, 3 and 7.
        ranked({c.m1, c.m2, 20});
        EXPECT_EQ(trifectaBody(), c.body) << c.m1 << "," << c.m2;
        EXPECT_EQ(block, c.block) << c.m1 << "," << c.m2;
        EXPECT_EQ(carried.contenderCount, 3);
    }
}

TEST_F(TrifectaTest, GroupLimits) {
    // From three dogs: 9 < 10 adds rank 4, 5 < 6 rank 5, 4 < 5 rank 6, 4 < 5 rank 7, 2 < 3 rank 8.
    ranked({9, 0, 9, 5, 4, 4, 20});
    EXPECT_EQ(trifectaBody(), "");
    EXPECT_EQ(carried.contenderCount, 7);
    // Six dogs beside the top one take 6 * 2 digits + 5 blanks = 17, and three such columns with 2
    // blanks between them make 53.
    for (const auto& line : block) EXPECT_EQ(line.size(), 53u) << line;

    ranked({9, 0, 9, 5, 4, 4, 2});
    EXPECT_EQ(trifectaBody(), "Too close to call");
    EXPECT_EQ(carried.contenderCount, 0);
    EXPECT_EQ(block, Block{});

    ranked({6, 0, 9, 5, 20});
    EXPECT_EQ(trifectaBody(), " 1- 2- 3- 5- 7 BOX");
    EXPECT_EQ(carried.contenderCount, 5);

    // The fifth margin of 4 adds a sixth dog, too many for a box although a block takes seven.
    ranked({6, 0, 9, 5, 4, 20});
    EXPECT_EQ(trifectaBody(), "Too close to call");
    EXPECT_EQ(carried.contenderCount, 0);
}

TEST_F(TrifectaTest, RacesWithFewerThanThreeDogsAreRefused) {
    ranked({9, 0, 9, 5, 4, 4, 20});
    trifectaBody();  // leaves labels and block lines behind
    race(2, 2, {}, {9, 0, 0});
    select(2);
    EXPECT_EQ(trifectaBody(), "Too few dogs in this race to bet");
    EXPECT_EQ(carried.contenderCount, 0);
    EXPECT_EQ(block, Block{});

    // A third margin of 0 would admit rank 4, but this race has no fourth dog.
    race(2, 3, {}, {21, 0, 0});
    select(2);
    EXPECT_EQ(trifectaBody(), "");
    EXPECT_EQ(block, (Block{"  1  ", "-----", " 2  3", " 2  3"}));
}

TEST_F(TrifectaTest, BlockReportOnScreenAndPrinter) {
    ranked({15, 0, 20});
    both("C");
    report('E');
    // The block holds its rule once and the report prints it twice, so four strings become five
    // lines.
    EXPECT_EQ(machine.printed(), printedAs({"", "Race # 1", "", "TRIFECTA", "", "  5    3  7", "----- -----",
                                            " 3  7   5  ", "----- -----", " 3  7  3  7", "",
                                            " 5 - Dog 5     3 - Dog 3     7 - Dog 7    ", ""}));
    // The block on rows 9 to 13, the list on row 15.
    EXPECT_TRUE(quendal::test_support::matchesGoldenScreen(machine.screen(), "betting-trifecta-block"));
}

TEST_F(TrifectaTest, BoxReportPutsTheListOnRow11) {
    ranked({6, 0, 20});
    screenOnly("C");
    report('E');
    EXPECT_EQ(row(9), shownAs("3- 5- 7 BOX"));
    EXPECT_EQ(row(11), shownAs(" 5 - Dog 5     3 - Dog 3     7 - Dog 7    "));
}

}  // namespace
}  // namespace quendal::betting
