// One row of the benchmark table that bench/run.sh prints: a figure, what
// was measured, its physical limit, their ratio and the goal.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace quendal::bench {

inline std::string number(double value, int decimals = 2) {
    if (std::isnan(value)) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A ratio of measured to limit ("-" when the limit is zero or unknown).
inline std::string ratio(double measured, double limit) {
    if (std::isnan(measured) || std::isnan(limit) || limit == 0) return "-";
    return number(measured / limit, 2);
}

inline void printRow(const std::string& figure, double measured, double limit, const std::string& goal,
                     int decimals = 2) {
    std::printf("%-58s %10s %10s %7s   %s\n", figure.c_str(), number(measured, decimals).c_str(),
                number(limit, decimals).c_str(), ratio(measured, limit).c_str(), goal.c_str());
    std::fflush(stdout);
}

}  // namespace quendal::bench
