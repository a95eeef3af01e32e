// Counting each factor's top-rated runners, their winners, and the bands.
#include "backtest/impact.h"

#include <algorithm>

namespace quendal::backtest {

namespace {

constexpr double kBandWidth = 100.0 / kRatingBands;

int bandOf(double rating) {
    return std::clamp(static_cast<int>(rating / kBandWidth), 0, kRatingBands - 1);
}

void finish(ImpactGroup& group, long winners, long starters) {
    if (winners == 0 || starters == 0 || group.starters == 0) return;
    const double winShare = static_cast<double>(group.winners) / static_cast<double>(winners);
    const double starterShare = static_cast<double>(group.starters) / static_cast<double>(starters);
    group.value = winShare / starterShare;
}

}  // namespace

std::optional<double> RatingBand::rate() const {
    if (starters == 0) return std::nullopt;
    return static_cast<double>(winners) / static_cast<double>(starters);
}

std::vector<FactorImpact> factorImpact(const std::vector<RatedRace>& races) {
    std::vector<FactorImpact> impacts;
    long winners = 0, starters = 0;
    for (const RatedRace& race : races) {
        starters += static_cast<long>(race.size());
        for (const RatedRunner& runner : race) winners += runner.won ? 1 : 0;
    }
    for (int f = 0; f < kFactors; ++f) {
        FactorImpact impact;
        impact.factor = kFactorKeys[f];
        for (int b = 0; b < kRatingBands; ++b)
            impact.bands.push_back(RatingBand{b * kBandWidth, (b + 1) * kBandWidth, 0, 0});
        for (const RatedRace& race : races) {
            for (const RatedRunner& runner : race) {
                long higher = 0;
                for (const RatedRunner& other : race) higher += other.ratings[f] > runner.ratings[f] ? 1 : 0;
                const long won = runner.won ? 1 : 0;
                if (higher == 0) {
                    ++impact.top1.starters;
                    impact.top1.winners += won;
                }
                if (higher <= 1) {
                    ++impact.top2.starters;
                    impact.top2.winners += won;
                }
                RatingBand& band = impact.bands[static_cast<std::size_t>(bandOf(runner.ratings[f]))];
                ++band.starters;
                band.winners += won;
            }
        }
        finish(impact.top1, winners, starters);
        finish(impact.top2, winners, starters);
        impacts.push_back(std::move(impact));
    }
    return impacts;
}

}  // namespace quendal::backtest
