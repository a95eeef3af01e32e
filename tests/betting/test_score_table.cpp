// Ranking, scaling, margins and the widening of contender groups.
#include <gtest/gtest.h>

#include "betting/score_table.h"

namespace quendal::betting {
namespace {

TEST(ScoreTable, RaceFileNames) {
    EXPECT_EQ(raceFileName(7), "BET007.DAT");
    EXPECT_EQ(raceFileName(10), "BET010.DAT");
    EXPECT_EQ(raceFileName(0), "BET000.DAT");
}

}  // namespace
}  // namespace quendal::betting
