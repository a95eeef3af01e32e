// What fit and backtest say of a season's meetings once they are prepared:
// the handicap's first warning and how many more, and the first meeting
// left out and how many more, each count with its noun in agreement.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/season_loading.h"

namespace quendal::cli {
namespace {

// What the warnings of `fill` write on a backtest's standard error.
template <typename Fill>
std::string warningsOf(Fill fill) {
    std::ostringstream out, err;
    const EnvironmentLookup environment = [](const char*) -> const char* { return nullptr; };
    const Refusal none{"", 0, "", "not used"};
    const CommandContext context{"backtest", none, none, none, out, err, environment};
    fill(context);
    return err.str();
}

TEST(SeasonWarnings, TheFirstIsToldAndTheRestCounted) {
    constexpr const char* kMore = " of the same kind; quendal handicap shows them\n";
    const struct {
        std::vector<std::vector<std::string>> warnings;  // per meeting
        std::string told;
    } cases[] = {
        {{}, ""},
        {{{}, {}}, ""},
        {{{"kennel K9"}}, "quendal backtest: warning: kennel K9\n"},
        {{{}, {"kennel K9"}, {"grade X"}},
         "quendal backtest: warning: kennel K9\nquendal backtest: warning: 1 more warning" +
             std::string(kMore)},
        {{{"kennel K9", "grade X"}, {"grade Y"}},
         "quendal backtest: warning: kennel K9\nquendal backtest: warning: 2 more warnings" +
             std::string(kMore)},
    };
    for (const auto& c : cases) {
        std::vector<backtest::PreparedMeeting> meetings(c.warnings.size());
        for (std::size_t i = 0; i < meetings.size(); ++i) meetings[i].warnings = c.warnings[i];
        EXPECT_EQ(warningsOf([&](const CommandContext& context) { warnOfHandicapping(meetings, context); }),
                  c.told);
    }

    const auto leftOut = [](std::size_t count) {
        std::vector<backtest::LeftOutMeeting> meetings;
        for (std::size_t i = 0; i < count; ++i)
            meetings.push_back(
                {"week " + std::to_string(i + 1), std::nullopt, Refusal{"form.csv", 2, "", "bad"}});
        return warningsOf([&](const CommandContext& context) { warnOfLeftOut(meetings, context); });
    };
    constexpr const char* kFirst =
        "quendal backtest: warning: left out week 1, its files refused: form.csv, line 2: bad\n";
    EXPECT_EQ(leftOut(0), "");
    EXPECT_EQ(leftOut(1), kFirst);
    EXPECT_EQ(leftOut(2), kFirst + std::string("quendal backtest: warning: 1 more meeting left out; quendal "
                                               "backtest --format json lists them\n"));
    EXPECT_EQ(leftOut(3), kFirst + std::string("quendal backtest: warning: 2 more meetings left out; quendal "
                                               "backtest --format json lists them\n"));
}

}  // namespace
}  // namespace quendal::cli
