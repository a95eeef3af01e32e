// Which factors pick winners: for each of the nine factors, the impact
// value of its top-rated dog (the share of the season's winners that it
// had, divided by the share of the starters that it was) and of its top
// two, and the win rate of the runners by rating band. An impact value of
// 1 is what chance gives; 2 means the group won twice its share.
//
// A runner is in a factor's top one when no runner of its race rates
// higher on that factor, in its top two when at most one does: runners
// that tie share the place, so a factor that rates a whole field 50 (for
// want of data) has every runner in its top one, and the value 1.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace quendal::backtest {

inline constexpr int kFactors = 9;

// The factors in the order of a factor file, by their report keys.
inline constexpr std::array<std::string_view, kFactors> kFactorKeys = {
    "kennel", "post", "class", "grade_moves", "early_speed", "late_speed", "pace", "speed", "wild_card"};

// A runner of a race with results: its nine ratings (0 to 100) and whether
// it won (every dog of a dead heat for first won).
struct RatedRunner {
    std::array<double, kFactors> ratings{};
    bool won = false;
};
using RatedRace = std::vector<RatedRunner>;

struct ImpactGroup {
    long winners = 0;
    long starters = 0;
    std::optional<double> value;  // nothing when the season has no winner
};

struct RatingBand {
    double low = 0, high = 0;  // low <= rating < high; the last band takes 100 too
    long winners = 0;
    long starters = 0;
    std::optional<double> rate() const;
};

struct FactorImpact {
    std::string_view factor;
    ImpactGroup top1, top2;
    std::vector<RatingBand> bands;
};

// The bands: 0-20, 20-40, 40-60, 60-80, 80-100.
inline constexpr int kRatingBands = 5;

std::vector<FactorImpact> factorImpact(const std::vector<RatedRace>& races);

}  // namespace quendal::backtest
