// Which columns of a design a fit can weigh. A column that never varies
// within any race tells no runner from another and has no coefficient; a
// column that is a combination of the columns kept before it (post_8 when
// every race has at most eight posts: the eight indicators add up to 1)
// cannot be told apart from them. Both are left out and listed. A kept
// column on which no winner is beaten (no runner stands above the winners,
// or none below them, the same way in every race) separates the races: the
// plain maximum-likelihood coefficient would be infinite.
#pragma once

#include <Eigen/Dense>
#include <vector>

#include "model/design.h"

namespace quendal::model {

enum class LeftOutReason {
    NoVariation,  // the same for every runner of each race
    Combination,  // a combination of the columns kept before it
};

struct LeftOutColumn {
    Eigen::Index column = 0;
    LeftOutReason reason = LeftOutReason::NoVariation;
};

struct ColumnScreen {
    std::vector<Eigen::Index> kept;  // in column order
    std::vector<LeftOutColumn> leftOut;
    std::vector<Eigen::Index> separating;  // kept columns on which no winner is beaten
};

ColumnScreen screenColumns(const Design& design);

}  // namespace quendal::model
