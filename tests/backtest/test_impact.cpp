// Impact values worked by hand: each factor's top one and top two against
// the winners, ties sharing a place, and the bands.
#include <gtest/gtest.h>

#include "backtest/impact.h"

namespace quendal::backtest {
namespace {

RatedRunner runner(double kennel, double post, bool won) {
    RatedRunner r;
    r.ratings.fill(50);  // the other factors know nothing: all equal
    r.ratings[0] = kennel;
    r.ratings[1] = post;
    r.won = won;
    return r;
}

TEST(Impact, TopOneAndTopTwoAgainstTheirShareOfStarters) {
    // Two races of four: 8 starters, 2 winners.
    //   race 1: kennel 100 wins; post rates the winner 0 (last).
    //   race 2: kennel 80 (second) wins, 100 loses; post ties 100 twice, one wins.
    const std::vector<RatedRace> races = {
        {runner(100, 0, true), runner(60, 100, false), runner(20, 50, false), runner(0, 40, false)},
        {runner(100, 100, false), runner(80, 100, true), runner(10, 0, false), runner(0, 0, false)},
    };
    const std::vector<FactorImpact> impact = factorImpact(races);
    ASSERT_EQ(impact.size(), 9u);

    const FactorImpact& kennel = impact[0];
    EXPECT_EQ(kennel.factor, "kennel");
    // Top one: 2 starters (one per race), 1 winner: (1/2) / (2/8) = 2.
    EXPECT_EQ(kennel.top1.starters, 2);
    EXPECT_EQ(kennel.top1.winners, 1);
    EXPECT_DOUBLE_EQ(*kennel.top1.value, 2.0);
    // Top two: 4 starters, both winners: (2/2) / (4/8) = 2.
    EXPECT_EQ(kennel.top2.starters, 4);
    EXPECT_EQ(kennel.top2.winners, 2);
    EXPECT_DOUBLE_EQ(*kennel.top2.value, 2.0);
    // Bands: 0-20 holds 0, 0, 10 (20 is in 20-40); 80-100 holds 100, 80, 100.
    ASSERT_EQ(kennel.bands.size(), 5u);
    EXPECT_EQ(kennel.bands[0].starters, 3);
    EXPECT_EQ(kennel.bands[0].winners, 0);
    EXPECT_EQ(kennel.bands[1].starters, 1);
    EXPECT_EQ(kennel.bands[3].starters, 1);
    EXPECT_EQ(kennel.bands[4].starters, 3);
    EXPECT_EQ(kennel.bands[4].winners, 2);
    EXPECT_DOUBLE_EQ(*kennel.bands[4].rate(), 2.0 / 3.0);
    EXPECT_FALSE(kennel.bands[2].rate());

    // Post: race 1's top is 100 alone (lost); race 2's top is the tie of two
    // at 100 (one won): 3 starters, 1 winner: (1/2) / (3/8) = 4/3. Top two
    // adds race 1's 50 (lost), and nothing in race 2 (two rate higher than 0).
    const FactorImpact& post = impact[1];
    EXPECT_EQ(post.top1.starters, 3);
    EXPECT_EQ(post.top1.winners, 1);
    EXPECT_DOUBLE_EQ(*post.top1.value, 4.0 / 3.0);
    EXPECT_EQ(post.top2.starters, 4);
    EXPECT_EQ(post.top2.winners, 1);

    // A factor that rates every runner alike has them all in its top one: 1.
    EXPECT_EQ(impact[8].factor, "wild_card");
    EXPECT_EQ(impact[8].top1.starters, 8);
    EXPECT_DOUBLE_EQ(*impact[8].top1.value, 1.0);

    // No winners: no value.
    const std::vector<RatedRace> unrun = {{runner(100, 0, false), runner(0, 0, false)}};
    EXPECT_FALSE(factorImpact(unrun)[0].top1.value);
}

}  // namespace
}  // namespace quendal::backtest
