// Fitting the conditional logit, P(runner i wins) = exp(β·xᵢ) ÷ Σⱼ exp(β·xⱼ)
// over its race, by Newton's method with a backtracking line search on the
// log-likelihood less an L2 penalty, ℓ(β) − L‖β‖²/2 (L = 0: the plain
// maximum-likelihood fit). The standard errors are the square roots of the
// diagonal of the inverse of the penalised objective's negative Hessian at
// the fit. The columns the fit cannot weigh are left out first
// (feature_screen.h).
//
// Separation never ends in an infinite coefficient. With a penalty above 0
// the coefficients stay finite by themselves, and a column on which no
// winner is beaten is reported. With a penalty of 0 and separated races
// (such a column, a coefficient past ±kLargestCoefficient on the way, or a
// Hessian that is no longer definite) the fit is made again with the guard
// penalty kSeparationPenalty, and says so.
#pragma once

#include <Eigen/Dense>
#include <vector>

#include "common/refusal.h"
#include "model/design.h"
#include "model/feature_screen.h"

namespace quendal::model {

// The default penalty: a coefficient of 1 on a feature from 0 to 1 (a
// runner's chance multiplied by e from its worst to its best) costs as much
// as half a winner's log-chance; a season of a thousand races outweighs it
// many times over, while a handful of races cannot drive a coefficient off.
inline constexpr double kDefaultPenalty = 1;
inline constexpr int kMostIterations = 50;
// The penalty a plain fit of separated races is made with instead.
inline constexpr double kSeparationPenalty = kDefaultPenalty;
// A coefficient this large on a feature from 0 to 1 multiplies a chance by
// e²⁰: no form does that; only separated races drive a plain fit there.
inline constexpr double kLargestCoefficient = 20;

struct FitSettings {
    double penalty = kDefaultPenalty;
    int mostIterations = kMostIterations;
};

struct LogitFit {
    std::vector<Eigen::Index> columns;  // the design's columns fitted, in order
    std::vector<LeftOutColumn> leftOut;
    Eigen::VectorXd coefficients;    // one per fitted column
    Eigen::VectorXd standardErrors;  // likewise
    double logLikelihood = 0;        // unpenalised, at the fit
    double nullLogLikelihood = 0;
    Eigen::Index races = 0;
    int iterations = 0;
    double penalty = 0;                    // the penalty the fit was made with
    bool separated = false;                // the races separate (see above)
    std::vector<Eigen::Index> separating;  // columns on which no winner is beaten
};

// Refused (file and field empty, for the caller to name) when no race has a
// winner, when no column varies within a race, when the races are fewer than
// the columns to fit, and when the fit does not converge in the settings'
// iterations (with the last change in log-likelihood).
[[nodiscard]] Checked<LogitFit> fitConditionalLogit(const Design& design, const FitSettings& settings);

}  // namespace quendal::model
