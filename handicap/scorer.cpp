// The weighted rating and the score map.
#include "handicap/scorer.h"

#include <cmath>

namespace quendal::handicap {
namespace {

double totalWeight(const PerFactor<double>& weights) {
    double total = 0;
    for (double w : weights) total += std::abs(w);
    return total;
}

}  // namespace

PerFactor<double> weightsOf(const factors::FactorValues& values) {
    PerFactor<double> weights{};
    for (std::size_t f = 0; f < kFactors; ++f) weights[f] = values[f] / 10.0;
    return weights;
}

PerFactor<double> contributions(const PerFactor<double>& ratings, const PerFactor<double>& weights) {
    PerFactor<double> parts{};
    const double total = totalWeight(weights);
    if (total == 0) return parts;
    for (std::size_t f = 0; f < kFactors; ++f)
        if (weights[f] != 0) parts[f] = weights[f] * ratings[f] / total;
    return parts;
}

double weightedRating(const PerFactor<double>& ratings, const PerFactor<double>& weights) {
    const double total = totalWeight(weights);
    if (total == 0) return kMissingRating;
    double sum = 0;
    for (std::size_t f = 0; f < kFactors; ++f)
        if (weights[f] != 0) sum += weights[f] * ratings[f];
    return sum / total;
}

int raceFileScore(double weighted) {
    return static_cast<int>(std::floor(weighted / kWeightedPerScore + 0.5));
}

}  // namespace quendal::handicap
