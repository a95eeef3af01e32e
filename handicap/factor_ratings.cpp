// The rules of the nine factors and the scaling within a race.
#include "handicap/factor_ratings.h"

#include <algorithm>

namespace quendal::handicap {
namespace {

// The recent runs: the first kRecentRuns, newest first.
std::span<const RunFacts> recent(const RunnerFacts& runner) {
    return std::span<const RunFacts>(runner.runs)
        .first(std::min<std::size_t>(runner.runs.size(), kRecentRuns));
}

// The mean of a value over the recent runs that have it.
template <class Value>
std::optional<double> meanOver(const RunnerFacts& runner, Value value) {
    double sum = 0;
    int count = 0;
    for (const RunFacts& run : recent(runner)) {
        const std::optional<double> v = value(run);
        if (!v) continue;
        sum += *v;
        ++count;
    }
    if (count == 0) return std::nullopt;
    return sum / count;
}

}  // namespace

std::optional<double> kennelMeasure(const RunnerFacts& runner) {
    return runner.kennelRating;
}

std::optional<double> postMeasure(const RunnerFacts& runner) {
    if (runner.field.starts <= 0) return std::nullopt;
    const double fieldRate = static_cast<double>(runner.field.wins) / runner.field.starts;
    return (runner.post.wins + kPostPriorStarts * fieldRate) / (runner.post.starts + kPostPriorStarts);
}

std::optional<double> classMeasure(const RunnerFacts& runner) {
    return meanOver(runner, [](const RunFacts& run) -> std::optional<double> {
        if (!run.gradePosition) return std::nullopt;
        const bool placed = run.finish && *run.finish <= kPlacedFinish;
        return (kGradeLevels + 1 - *run.gradePosition) + (placed ? kPlacedClassBonus : 0);
    });
}

std::optional<double> gradeMovesMeasure(const RunnerFacts& runner) {
    if (!runner.gradePosition) return std::nullopt;
    for (const RunFacts& run : recent(runner))
        if (run.gradePosition) return *runner.gradePosition - *run.gradePosition;
    return std::nullopt;
}

std::optional<double> earlySplitMeasure(const RunnerFacts& runner) {
    std::optional<double> best;
    for (const RunFacts& run : recent(runner))
        if (run.matchingSplit && (!best || *run.matchingSplit < *best)) best = run.matchingSplit;
    if (!best) return std::nullopt;
    return -*best;
}

int fieldOf(const RunFacts& run) {
    if (run.field) return *run.field;
    return std::max({kAssumedField, run.firstCall.value_or(0), run.finish.value_or(0)});
}

std::optional<double> earlyCallMeasure(const RunnerFacts& runner) {
    return meanOver(runner, [](const RunFacts& run) -> std::optional<double> {
        const int field = fieldOf(run);
        if (!run.firstCall || field < 2) return std::nullopt;
        return static_cast<double>(field - *run.firstCall) / (field - 1);
    });
}

std::optional<double> lateSpeedMeasure(const RunnerFacts& runner) {
    return meanOver(runner, [](const RunFacts& run) -> std::optional<double> {
        if (!run.firstCall || !run.finish) return std::nullopt;
        return *run.firstCall - *run.finish;
    });
}

std::optional<double> paceMeasure(const RunnerFacts& runner) {
    const auto mean = meanOver(runner, [](const RunFacts& run) -> std::optional<double> {
        if (run.finish == 1) return 0.0;
        if (!run.margin) return std::nullopt;
        return std::min(*run.margin, kLongestMargin);
    });
    if (!mean) return std::nullopt;
    return -*mean;
}

std::optional<double> speedMeasure(const RunnerFacts& runner) {
    std::optional<double> best;
    for (const RunFacts& run : recent(runner))
        if (run.recordFraction && (!best || *run.recordFraction > *best)) best = run.recordFraction;
    return best;
}

std::optional<double> wildCardMeasure(const RunnerFacts& runner) {
    return runner.wildCard;
}

std::vector<std::optional<double>> ratingsInRace(std::span<const std::optional<double>> measures) {
    std::optional<double> lowest, highest;
    for (const auto& m : measures) {
        if (!m) continue;
        lowest = lowest ? std::min(*lowest, *m) : *m;
        highest = highest ? std::max(*highest, *m) : *m;
    }
    std::vector<std::optional<double>> ratings(measures.size());
    for (std::size_t i = 0; i < measures.size(); ++i) {
        if (!measures[i]) continue;
        ratings[i] =
            *highest == *lowest ? kMissingRating : 100 * ((*measures[i] - *lowest) / (*highest - *lowest));
    }
    return ratings;
}

std::vector<PerFactor<Rating>> rateRace(std::span<const RunnerFacts> runners) {
    using Measure = std::optional<double> (*)(const RunnerFacts&);
    constexpr PerFactor<Measure> kMeasures = {kennelMeasure,     postMeasure,       classMeasure,
                                              gradeMovesMeasure, earlySplitMeasure, lateSpeedMeasure,
                                              paceMeasure,       speedMeasure,      wildCardMeasure};
    std::vector<PerFactor<Rating>> rated(runners.size());
    std::vector<std::optional<double>> measures(runners.size());
    const auto rateWith = [&](Measure measure) {
        for (std::size_t i = 0; i < runners.size(); ++i) measures[i] = measure(runners[i]);
        return ratingsInRace(measures);
    };
    for (std::size_t f = 0; f < kFactors; ++f) {
        const auto ratings = rateWith(kMeasures[f]);
        for (std::size_t i = 0; i < runners.size(); ++i)
            if (ratings[i]) rated[i][f] = {*ratings[i], false};
    }
    // A runner without a split at tonight's track and distance is rated from first calls.
    const auto byCall = rateWith(earlyCallMeasure);
    constexpr auto kEarly = static_cast<std::size_t>(Factor::EarlySpeed);
    for (std::size_t i = 0; i < runners.size(); ++i)
        if (rated[i][kEarly].missing && byCall[i]) rated[i][kEarly] = {*byCall[i], false};
    return rated;
}

}  // namespace quendal::handicap
