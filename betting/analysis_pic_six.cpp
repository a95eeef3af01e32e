// Pic Six (the winners of six consecutive races): each race's contender
// group from its best dog, refused as soon as one is larger than four dogs,
// otherwise a line per race naming the dogs to cover, with separators.
#include <algorithm>
#include <string>
#include <vector>

#include "betting/analysis_common.h"
#include "betting/report.h"
#include "betting/report_text.h"
#include "common/numeric.h"

namespace quendal::betting {
namespace {

constexpr std::string_view kTitle = "PIC SIX";
constexpr std::string_view kRaceWord = "Race ";
constexpr std::string_view kLabelsGap = "  ";
constexpr std::size_t kSeparatorIndent = 9;
constexpr int kLargestGroup = 4;
constexpr int kRacesInBet = 6;

}  // namespace

// A race of the six without dogs has no winner to pick: the bet is refused
// with a message naming that race, and the later races are not examined.
std::vector<std::string> picSixBody(BettingRun& run) {
    std::vector<std::string> raceLines;
    for (int i = 0; i < kRacesInBet; ++i) {
        const int race = run.currentRace + i;
        run.contenderCount = groupFromBestDog(run, race);
        if (run.contenderCount == 0) return {noDogsText(race)};
        if (run.contenderCount > kLargestGroup) return {std::string(kDoNotBetTooClose)};
        raceLines.push_back(std::string(kRaceWord) + postLabel(race) + std::string(kLabelsGap) +
                            sortedLabels(run, 1, run.contenderCount, ' '));
    }
    std::size_t longest = 0;
    for (const auto& line : raceLines) longest = std::max(longest, line.size());
    const std::string separator = std::string(kSeparatorIndent, ' ') + std::string(longest, '-');
    std::vector<std::string> body;
    for (std::size_t i = 0; i < raceLines.size(); ++i) {
        if (i > 0) body.push_back(separator);
        body.push_back(raceLines[i]);
    }
    return body;
}

// The report has no contender list: on the printer it ends with the empty
// line after the body, on the screen the paging prompt follows the body.
void picSix(BettingRun& run) {
    const std::vector<std::string> body = picSixBody(run);
    const bool refused = body.size() == 1;
    Module& m = run.module;
    ReportFrame frame;
    frame.title = kTitle;
    frame.printBody = [&] {
        if (refused) {
            m.printWrapped(body.front());
        } else {
            for (const auto& line : body) m.printCentred(line);
        }
    };
    frame.showBody = [&] {
        if (refused) {
            m.showWrapped(body.front());
            return;
        }
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (i > 0) ++m.row;
            m.centreLine(body[i]);
        }
    };
    frame.printAfterBody = writeNothing;
    frame.showAfterBody = writeNothing;
    writeReport(run, frame);
}

}  // namespace quendal::betting
