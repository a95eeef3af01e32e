// The benchmarks' clock: a steady clock, and the milliseconds since a point of it.
#pragma once

#include <chrono>

namespace quendal::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace quendal::bench
