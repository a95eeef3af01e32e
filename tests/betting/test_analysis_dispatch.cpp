// The dispatch from an analysis letter to its analysis.
#include <gtest/gtest.h>

#include "tests/betting/test_analysis_fixture.h"

namespace quendal::betting {
namespace {

// Runs each letter from A to F on a fresh fixture and tells which analysis ran by the title, the
// fourth printed line. Other letters must yield no decision, so nothing is written.
TEST(RunAnalysis, EachLetterRunsItsAnalysisAndOthersRunNone) {
    const std::pair<char, const char*> cases[] = {
        {'A', "WIN, PLACE, SHOW"}, {'B', "DAILY DOUBLE"}, {'C', "EXACTA"},
        {'D', "QUINELLA"},         {'E', "TRIFECTA"},     {'F', "PIC SIX"},
    };
    for (const auto& [letter, title] : cases) {
        test_support::AnalysisFixture f;
        // Every slot needs a race because Pic Six, selected at 3, goes on through race 8.
        for (int slot = 1; slot <= kRaceSlots; ++slot) f.race(slot, 8, {}, {});
        f.select(3);
        f.printerOnly();
        f.report(letter);
        ASSERT_GT(f.machine.printed().size(), 3u) << letter;
        EXPECT_EQ(f.machine.printed()[3], test_support::printedAs(title)) << letter;
    }
    test_support::AnalysisFixture f;
    f.race(3, 8, {}, {});
    f.select(3);
    f.printerOnly();
    // decide() is bypassed here because its value() call would throw without a decision.
    for (char letter : {'G', 'H', '@', '\0'}) {
        if (const auto d = analyse(letter, {f.table, 3, 8}, f.carried)) f.writer.write(*d, f.output);
    }
    EXPECT_TRUE(f.machine.printed().empty());
}

}  // namespace
}  // namespace quendal::betting
