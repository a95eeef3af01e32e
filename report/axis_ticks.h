// Where a chart's axes put their ticks: values at a round step (1, 2 or 5
// times a power of ten) that span the values, and on an axis of meetings
// the meetings where a new day, week, month, quarter or year begins.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "report/chart_units.h"

namespace quendal::report {

// The most value ticks an axis takes.
inline constexpr std::size_t kMostValueTicks = 6;
// The least room between the texts of two ticks side by side.
inline constexpr double kTickGap = 12;
// How far a tick's mark reaches out of the plot.
inline constexpr double kTickLength = 4;

struct ValueTicks {
    std::vector<double>
        values;  // ascending, the first at or below the lowest value, the last at or above the highest
    double step = 1;
};

// Ticks at the finest round step, of at least `leastStep` (above 0), that
// spans `low` to `high` in `most` ticks at most (at least 2). A span of
// nothing is widened to one step above it; values that are not finite
// count as 0.
ValueTicks roundTicks(double low, double high, std::size_t most, double leastStep);

// The width of the widest of the ticks' texts (tickText) in `unit`.
double widestTickText(const ValueTicks& ticks, ValueUnit unit);

// The finest round ticks in `unit` (kMostValueTicks at most) that span
// `low` to `high` (axis numbers) along an axis `width` across with their
// texts kTickGap apart; two ticks when even those crowd.
ValueTicks spacedTicks(double low, double high, double width, ValueUnit unit);

struct StepTick {
    std::size_t step = 0;  // the index of the labelled step
    std::string text;
};

// Ticks for steps labelled "YYYY-MM-DD ..." (a season's meetings in date
// order): at each step where a new day, week (the 1st, 8th, 15th, 22nd
// and 29th), month, two months, quarter, half-year or year begins, the
// finest of these that `fits`, texts "2027-01-08", "2027-01" or "2027". Steps
// whose labels are not all dates get every 1st, 2nd, 5th, 10th, ... step
// with its label. When nothing fits, the coarsest.
std::vector<StepTick> dateTicks(const std::vector<std::string>& labels,
                                const std::function<bool(const std::vector<StepTick>&)>& fits);

}  // namespace quendal::report
