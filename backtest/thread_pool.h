// Work over the meetings of a season on every core: meetings are
// independent, so each is one task, taken in turn by a fixed set of
// threads. The results land by index, so what the caller adds up from
// them, in index order, is the same whatever the number of threads.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace quendal::backtest {

// The number of threads to use for `asked` (0: every core the machine has).
unsigned threadCount(unsigned asked);

// Calls task(i) for every i below count on `threads` threads (at least
// one; never more than there are tasks) and returns when all are done.
void forEachIndex(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

// The results of task(i) for every i below count, in index order.
template <typename Result, typename Task>
std::vector<Result> mapIndices(std::size_t count, unsigned threads, const Task& task) {
    std::vector<Result> results(count);
    forEachIndex(count, threads, [&](std::size_t i) { results[i] = task(i); });
    return results;
}

}  // namespace quendal::backtest
