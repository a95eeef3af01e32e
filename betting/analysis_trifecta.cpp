// Trifecta (the first three in order): a contender group from the three best
// dogs, refused, boxed, or drawn as a block of one to three ticket columns
// that key the top dog (or the top two) into chosen finishing places.
#include <string>
#include <vector>

#include "betting/analysis_common.h"
#include "betting/report.h"
#include "betting/report_text.h"

namespace quendal::betting {
namespace {

constexpr std::string_view kTitle = "TRIFECTA";
constexpr std::string_view kBox = " BOX";
constexpr int kStartCount = 3;
constexpr int kLargestGroup = 7;
constexpr int kLargestBox = 5;

enum Line : std::size_t { kFirst, kDashes, kSecond, kThird };

std::string dashesOf(const std::string& text) {
    return std::string(text.size(), '-');
}

std::string columns(const std::vector<std::string>& parts) {
    return joinLabels(parts, ' ');
}

// The post labels of rank 1 and ranks 3..n joined by blanks, sorted.
std::string allButSecond(const BettingRun& run, int n) {
    std::vector<std::string> labels{run.postLabels[1]};
    for (int k = 3; k <= n; ++k) labels.push_back(run.postLabels[static_cast<std::size_t>(k)]);
    return sortCombination(joinLabels(labels, ' '));
}

}  // namespace

// A race with fewer than three dogs has no trifecta to bet on and is refused.
std::string trifectaBody(BettingRun& run) {
    const int race = run.currentRace;
    const int dogs = analysedDogs(run);
    fillPostLabels(run, race, dogs);
    auto& lines = run.reportLines;
    for (auto& line : lines) line.clear();
    run.contenderCount = 0;
    if (dogs < kStartCount) return std::string(kTooFewDogs);

    const int n = extendContenders(run.table, race, kStartCount, dogs);
    if (n > kLargestGroup) return std::string(kTooCloseToCall);
    const int m1 = run.table.margin[race][1];
    const int m2 = run.table.margin[race][2];
    const auto& label = run.postLabels;

    if (m1 <= 5 && m2 >= 8) {
        // The top two close together and clear of the rest: one column keyed on each.
        const std::string r1 = sortedLabels(run, 2, n, ' ');
        const std::string r2 = allButSecond(run, n);
        const std::string t1 = centreWithin(label[1], static_cast<int>(r1.size()));
        const std::string t2 = centreWithin(label[2], static_cast<int>(r2.size()));
        lines[kFirst] = columns({t1, t2});
        lines[kDashes] = columns({dashesOf(r1), dashesOf(r2)});
        lines[kSecond] = columns({r1, r2});
        lines[kThird] = lines[kSecond];
        run.contenderCount = n;
        return {};
    }
    if (m1 <= 7) {
        if (n > kLargestBox) return std::string(kTooCloseToCall);
        run.contenderCount = n;
        return sortedLabels(run, 1, n, '-') + std::string(kBox);
    }
    // The top dog clear: the closer the rest, the more places it is keyed into.
    const std::string r = sortedLabels(run, 2, n, ' ');
    const std::string t = centreWithin(label[1], static_cast<int>(r.size()));
    const std::string d = dashesOf(r);
    if (m1 <= 10) {
        lines[kFirst] = columns({t, r, r});
        lines[kSecond] = columns({r, t, r});
        lines[kThird] = columns({r, r, t});
        lines[kDashes] = columns({d, d, d});
    } else if (m1 <= 20) {
        lines[kFirst] = columns({t, r});
        lines[kSecond] = columns({r, t});
        lines[kThird] = columns({r, r});
        lines[kDashes] = columns({d, d});
    } else {
        lines[kFirst] = t;
        lines[kSecond] = r;
        lines[kThird] = r;
        lines[kDashes] = d;
    }
    run.contenderCount = n;
    return {};
}

void trifecta(BettingRun& run) {
    const std::string body = trifectaBody(run);
    if (!body.empty()) {
        writeWrappedReport(run, kTitle, body);
        return;
    }
    ReportFrame frame;
    frame.title = kTitle;
    frame.printBody = [&] { printBlock(run, run.reportLines); };
    frame.showBody = [&] { showBlock(run, run.reportLines); };
    writeReport(run, frame);
}

}  // namespace quendal::betting
