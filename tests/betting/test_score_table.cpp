// Ranking, scaling, margins and the widening of contender groups.
#include <gtest/gtest.h>

#include <vector>

#include "betting/score_table.h"

namespace quendal::betting {
namespace {

using Values = std::vector<int>;

void putRace(ScoreTable& table, int slot, const Values& scores) {
    table.onFile[slot] = true;
    table.dogCount[slot] = static_cast<std::int16_t>(scores.size());
    for (std::size_t i = 0; i < scores.size(); ++i)
        table.score[slot][i + 1] = static_cast<std::int16_t>(scores[i]);
}

Values ranksOf(const ScoreTable& table, int slot) {
    return Values(table.rankedDog[slot].begin() + 1,
                  table.rankedDog[slot].begin() + 1 + table.dogCount[slot]);
}
Values marginsOf(const ScoreTable& table, int slot) {
    return Values(table.margin[slot].begin() + 1, table.margin[slot].begin() + 1 + table.dogCount[slot]);
}
Values scoresOf(const ScoreTable& table, int slot) {
    return Values(table.score[slot].begin() + 1, table.score[slot].begin() + 1 + table.dogCount[slot]);
}

TEST(ScoreTable, RaceFileNames) {
    EXPECT_EQ(raceFileName(7), "BET007.DAT");
    EXPECT_EQ(raceFileName(10), "BET010.DAT");
    EXPECT_EQ(raceFileName(12), "BET012.DAT");
}

TEST(ScoreTable, ClosenessLimits) {
    const Values expected{0, 10, 6, 5, 5, 3, 0, 0, 0};
    for (int step = 0; step <= 8; ++step) EXPECT_EQ(closenessLimit(step), expected[step]) << step;
}

// One race alone on file: the multiplier is its own dog count.
TEST(ScoreTable, RanksScalesAndMarginsOneRace) {
    struct Case {
        Values scores, ranks, scaled, margins;
    } cases[] = {
        {{5, 9, 5, 12}, {4, 2, 1, 3}, {20, 36, 20, 48}, {12, 16, 0, 20}},  // ties keep file order
        {{7}, {1}, {7}, {7}},                                              // one dog: its own score
        {{-3, 4}, {2, 1}, {-6, 8}, {14, -6}},                              // the last margin may be negative
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         {16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240, 256},
         {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16}},
        // Scaled scores stop at the 16-bit ends; the margin between the ends stops at 32767.
        {{20000, -20000, 3}, {1, 3, 2}, {32767, -32768, 9}, {32758, 32767, -32768}},
    };
    for (const Case& c : cases) {
        ScoreTable table;
        putRace(table, 4, c.scores);
        rankScores(table);
        EXPECT_EQ(ranksOf(table, 4), c.ranks) << ::testing::PrintToString(c.scores);
        EXPECT_EQ(scoresOf(table, 4), c.scaled) << ::testing::PrintToString(c.scores);
        EXPECT_EQ(marginsOf(table, 4), c.margins) << ::testing::PrintToString(c.scores);
    }
}

TEST(ScoreTable, TheHighestSlotOnFileGivesTheMultiplier) {
    ScoreTable table;
    putRace(table, 3, {10, 20, 30, 40, 50, 60, 70, 80});
    putRace(table, 9, {1, 2, 3, 4, 5, 6});
    rankScores(table);
    EXPECT_EQ(table.scoreMultiplier, 6);
    EXPECT_EQ(scoresOf(table, 3), (Values{60, 120, 180, 240, 300, 360, 420, 480}));
    EXPECT_EQ(scoresOf(table, 9), (Values{6, 12, 18, 24, 30, 36}));
    EXPECT_EQ(table.dogCount[5], 0);
    EXPECT_EQ(table.rankedDog[5][1], 0);
}

TEST(ScoreTable, AnEmptyLastRaceZeroesEveryScore) {
    ScoreTable table;
    putRace(table, 2, {12, 30, 7});
    putRace(table, 6, {});
    rankScores(table);
    EXPECT_EQ(table.scoreMultiplier, 0);
    EXPECT_EQ(ranksOf(table, 2), (Values{2, 1, 3}));
    EXPECT_EQ(scoresOf(table, 2), (Values{0, 0, 0}));
    EXPECT_EQ(marginsOf(table, 2), (Values{0, 0, 0}));
}

TEST(ScoreTable, ExtendContenders) {
    struct Case {
        Values margins;
        int count, bound, expected;
    } cases[] = {
        {{0, 9, 5, 5, 20, 20}, 2, 6, 4},      // 9 < 10, 5 < 6, 5 is not below 5
        {{0, 0, 0, 0, 0, 0}, 2, 3, 3},        // the bound stops it whatever the margins
        {{0, 0, 0, 0, 0, 0, 0, 0}, 1, 8, 6},  // at most five dogs more: the sixth limit is 0
        {{10, 0, 0}, 1, 3, 1},                // 10 is not below 10
        {{9, 5, 4, 4, 2, 0}, 1, 6, 6},
        {{9, 5, 4, 4, 3}, 1, 6, 5},  // 3 is not below 3
        {{0, 0}, 2, 2, 2},           // already at the bound
        {{0, 0}, 1, 0, 1},           // a bound below the count leaves it
    };
    for (const Case& c : cases) {
        ScoreTable table;
        table.onFile[5] = true;
        table.dogCount[5] = static_cast<std::int16_t>(c.margins.size());
        for (std::size_t k = 0; k < c.margins.size(); ++k)
            table.margin[5][k + 1] = static_cast<std::int16_t>(c.margins[k]);
        EXPECT_EQ(extendContenders(table, 5, c.count, c.bound), c.expected)
            << ::testing::PrintToString(c.margins) << " from " << c.count << " bound " << c.bound;
    }
}

// Negative last-rank margins meet every limit: only the table's size stops a too-large bound.
TEST(ScoreTable, ExtendContendersStaysInsideTheTable) {
    ScoreTable table;
    table.margin[1].fill(-5);
    EXPECT_EQ(extendContenders(table, 1, 1, 100), kMaxDogs);
    EXPECT_EQ(extendContenders(table, 0, 1, 100), 1);
}

}  // namespace
}  // namespace quendal::betting
