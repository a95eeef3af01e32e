// Leaving out the columns a fit cannot weigh, and finding the ones that
// separate the races.
#include "model/feature_screen.h"

#include <algorithm>
#include <limits>

namespace quendal::model {
namespace {

// A column whose variation left after the kept columns is below this share
// of its own counts as their combination (rounding keeps an exact
// combination from showing exactly 0).
constexpr double kCombinationShare = 1e-9;

bool variesWithinARace(const Design& design, Eigen::Index column) {
    for (Eigen::Index race = 0; race < design.races(); ++race) {
        const auto values = design.x.col(column).segment(design.raceStart[race], design.runnersOf(race));
        if (values.size() > 0 && values.minCoeff() != values.maxCoeff()) return true;
    }
    return false;
}

// Each column less its race's mean, so that what stays is the variation
// within races, the only kind the conditional logit sees.
Eigen::MatrixXd centredWithinRaces(const Design& design) {
    Eigen::MatrixXd centred = design.x;
    for (Eigen::Index race = 0; race < design.races(); ++race) {
        auto rows = centred.middleRows(design.raceStart[race], design.runnersOf(race));
        if (rows.rows() == 0) continue;
        const Eigen::RowVectorXd mean = rows.colwise().mean();
        rows.rowwise() -= mean;
    }
    return centred;
}

// Whether the winners of every race stand at one end of the column, the
// same end in every race (ties allowed), with some runner short of them in
// at least one. Moving the coefficient towards that end then raises every
// race's likelihood and never lowers one, so the plain maximum lies at
// infinity. Ties count: a mark that no winner carries (a dog with no time
// at the distance never won) separates although it decides no race alone.
// The winners of a dead heat must stand level, since a runner of a dead heat
// left behind would lose its share of the win.
bool separatesRaces(const Design& design, Eigen::Index column) {
    bool highAlways = true, lowAlways = true, highBeyond = false, lowBeyond = false;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (Eigen::Index race = 0; race < design.races(); ++race) {
        double winnersLow = kInfinity, winnersHigh = -kInfinity, othersLow = kInfinity,
               othersHigh = -kInfinity;
        for (Eigen::Index row = design.raceStart[race]; row < design.raceStart[race + 1]; ++row) {
            const double value = design.x(row, column);
            if (design.winShare[row] > 0) {
                winnersLow = std::min(winnersLow, value);
                winnersHigh = std::max(winnersHigh, value);
            } else {
                othersLow = std::min(othersLow, value);
                othersHigh = std::max(othersHigh, value);
            }
        }
        if (winnersLow == kInfinity || othersLow == kInfinity) continue;
        const bool winnersLevel = winnersLow == winnersHigh;
        highAlways = highAlways && winnersLevel && winnersLow >= othersHigh;
        lowAlways = lowAlways && winnersLevel && winnersHigh <= othersLow;
        highBeyond = highBeyond || othersLow < winnersLow;
        lowBeyond = lowBeyond || othersHigh > winnersHigh;
    }
    return (highAlways && highBeyond) || (lowAlways && lowBeyond);
}

}  // namespace

ColumnScreen screenColumns(const Design& design) {
    ColumnScreen screen;
    const Eigen::MatrixXd centred = centredWithinRaces(design);
    const Eigen::MatrixXd gram = centred.transpose() * centred;
    for (Eigen::Index column = 0; column < design.x.cols(); ++column) {
        if (!variesWithinARace(design, column)) {
            screen.leftOut.push_back({column, LeftOutReason::NoVariation});
            continue;
        }
        if (!screen.kept.empty()) {
            const Eigen::MatrixXd keptGram = gram(screen.kept, screen.kept);
            const Eigen::VectorXd cross = gram(screen.kept, column);
            const double left = gram(column, column) - cross.dot(keptGram.ldlt().solve(cross));
            if (left <= kCombinationShare * gram(column, column)) {
                screen.leftOut.push_back({column, LeftOutReason::Combination});
                continue;
            }
        }
        screen.kept.push_back(column);
    }
    for (const Eigen::Index column : screen.kept)
        if (separatesRaces(design, column)) screen.separating.push_back(column);
    return screen;
}

}  // namespace quendal::model
