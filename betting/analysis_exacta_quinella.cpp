// Exacta (the first two in order) and Quinella (the first two in either
// order): a contender group from the two best dogs, refused when too large,
// otherwise straight pairs keyed on a clear top dog or boxed combinations.
#include <string>

#include "betting/analysis_common.h"
#include "betting/report.h"
#include "betting/report_text.h"

namespace quendal::betting {
namespace {

constexpr std::string_view kExactaTitle = "EXACTA";
constexpr std::string_view kQuinellaTitle = "QUINELLA";
constexpr std::string_view kBox = " BOX";
constexpr std::string_view kBoxedSuffix = " BOX  ";
constexpr std::string_view kPlainSuffix = "  ";
constexpr int kStartCount = 2;
constexpr int kExactaLargestGroup = 5;
constexpr int kQuinellaLargestGroup = 4;

std::string pair(const BettingRun& run, int a, int b) {
    return run.postLabels[static_cast<std::size_t>(a)] + "-" + run.postLabels[static_cast<std::size_t>(b)];
}

std::string sortedPair(const BettingRun& run, int a, int b) {
    return sortCombination(pair(run, a, b));
}

std::string boxOfGroup(const BettingRun& run, int n) {
    return sortedLabels(run, 1, n, '-') + std::string(kBox);
}

// Fills the labels and finds the group from the two best dogs. Returns the
// group size, or 0 with `body` set when the bet is refused. A race with fewer
// than two dogs has no pair to bet on and is refused.
int findGroup(BettingRun& run, int largest, std::string& body) {
    const int dogs = analysedDogs(run);
    fillPostLabels(run, run.currentRace, dogs);
    run.contenderCount = 0;
    if (dogs < kStartCount) {
        body = kTooFewDogs;
        return 0;
    }
    const int n = extendContenders(run.table, run.currentRace, kStartCount, dogs);
    if (n > largest) {
        body = kTooCloseToCall;
        return 0;
    }
    run.contenderCount = n;
    return n;
}

}  // namespace

std::string exactaBody(BettingRun& run) {
    std::string body;
    const int n = findGroup(run, kExactaLargestGroup, body);
    if (n == 0) return body;
    const auto& margin = run.table.margin[run.currentRace];
    const int m1 = margin[1];
    const int m2 = margin[2];
    if (m1 > 7) {
        const std::string_view suffix = m1 <= 10 ? kBoxedSuffix : kPlainSuffix;
        for (int j = 2; j <= n; ++j) body += pair(run, 1, j) + std::string(suffix);
    } else if (m2 < 8) {
        body = boxOfGroup(run, n);
    } else {
        for (int j = 2; j <= n; ++j) body += sortedPair(run, 1, j) + std::string(kBoxedSuffix);
        for (int j = 3; j <= n; ++j) body += sortedPair(run, 2, j) + std::string(kBoxedSuffix);
    }
    return body;
}

std::string quinellaBody(BettingRun& run) {
    std::string body;
    const int n = findGroup(run, kQuinellaLargestGroup, body);
    if (n == 0) return body;
    if (run.table.margin[run.currentRace][1] > 10) {
        for (int j = 2; j <= n; ++j) body += sortedPair(run, 1, j) + std::string(kPlainSuffix);
    } else {
        body = boxOfGroup(run, n);
    }
    return body;
}

void exacta(BettingRun& run) {
    writeWrappedReport(run, kExactaTitle, exactaBody(run));
}

void quinella(BettingRun& run) {
    writeWrappedReport(run, kQuinellaTitle, quinellaBody(run));
}

}  // namespace quendal::betting
