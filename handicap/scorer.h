// From nine ratings to a dog's score: the weighted rating, the factor file's
// weights over the factors they do not leave at 0, and the one fixed map of
// weighted ratings to whole race-file scores, the same for every race of
// every card (docs/handicapping.md shows how betting's closeness limits and
// odds bands read it).
#pragma once

#include "factors/factor_record.h"
#include "handicap/factor_ratings.h"

namespace quendal::handicap {

// Weighted rating points per race-file score point: a weighted rating from 0
// to 100 becomes a score from 0 to 25.
inline constexpr double kWeightedPerScore = 4;

// The weights of a factor file in factor points (a stored 1000 is 100.0).
PerFactor<double> weightsOf(const factors::FactorValues& values);

// Σ wᵢ·rᵢ ÷ Σ|wᵢ| over the factors whose weight is not 0; kMissingRating
// when every weight is 0 (nothing tells the dogs apart).
double weightedRating(const PerFactor<double>& ratings, const PerFactor<double>& weights);

// Each factor's part of the weighted rating, wᵢ·rᵢ ÷ Σ|wᵢ| (0 for a weight
// of 0); together they make weightedRating.
PerFactor<double> contributions(const PerFactor<double>& ratings, const PerFactor<double>& weights);

// The race-file score: ⌊weighted ÷ kWeightedPerScore + ½⌋.
int raceFileScore(double weighted);

}  // namespace quendal::handicap
