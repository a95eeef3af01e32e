// Daily Double (the winners of two consecutive races): each race's contender
// group from its best dog, refused when either is larger than four dogs,
// otherwise every pairing of a contender of the first race with one of the
// second; the report lists each race's contenders in its own section.
#include <array>
#include <string>

#include "betting/analysis_common.h"
#include "betting/report.h"
#include "betting/report_text.h"

namespace quendal::betting {
namespace {

constexpr std::string_view kTitle = "DAILY DOUBLE";
constexpr int kLargestGroup = 4;
constexpr int kRacesInBet = 2;
constexpr std::string_view kPairingGap = "  ";
constexpr std::size_t kLabelStep = 3;  // a label and its separator

// The stored contender count of a race: rank position 0 of rankedDog.
std::int16_t& storedContenderCount(BettingRun& run, int race) {
    return run.table.rankedDog[race][0];
}

}  // namespace

// A race of the pair without dogs has no winner to pick, so the bet is
// refused with a message naming that race. On every refusal contenderCount
// is 0, which the report reads as "list no dogs".
std::string dailyDoubleBody(BettingRun& run) {
    std::array<std::string, kRacesInBet> groups;
    for (int i = 0; i < kRacesInBet; ++i) {
        const int race = run.currentRace + i;
        run.contenderCount = groupFromBestDog(run, race);
        if (run.contenderCount == 0) return noDogsText(race);
        if (run.contenderCount > kLargestGroup) {
            run.contenderCount = 0;
            return std::string(kDoNotBetTooClose);
        }
        groups[static_cast<std::size_t>(i)] = sortedLabels(run, 1, run.contenderCount, ' ');
        storedContenderCount(run, race) = static_cast<std::int16_t>(run.contenderCount);
    }
    std::string body;
    for (std::size_t a = 0; a + 1 < groups[0].size(); a += kLabelStep) {
        for (std::size_t b = 0; b + 1 < groups[1].size(); b += kLabelStep) {
            if (!body.empty()) body += kPairingGap;
            body += groups[0].substr(a, 2) + "-" + groups[1].substr(b, 2);
        }
    }
    return body;
}

// Under a refusal the race sections list no dogs: the bet names none, and
// counts stored by an earlier Daily Double would make the lists depend on
// what ran before. An accepted bet lists each race's stored count, which it
// has just set.
void dailyDouble(BettingRun& run) {
    const std::string body = dailyDoubleBody(run);
    const bool refused = run.contenderCount == 0;
    const int first = run.currentRace;
    auto listed = [&](int race) { return refused ? 0 : static_cast<int>(storedContenderCount(run, race)); };
    Module& m = run.module;

    ReportFrame frame;
    frame.title = kTitle;
    frame.printBody = [&] { m.printWrapped(body); };
    frame.showBody = [&] { m.showWrapped(body); };
    frame.printAfterBody = [&] {
        for (int race = first; race < first + kRacesInBet; ++race) {
            m.printCentred(raceLine(race));
            printContenders(run, race, listed(race));
            m.machine().printLine("");
        }
    };
    frame.showAfterBody = [&] {
        for (int race = first; race < first + kRacesInBet; ++race) {
            m.row += 2;
            m.centreLine(raceLine(race));
            m.row += 1;
            showContenders(run, race, listed(race));
        }
    };
    writeReport(run, frame);
    // The second race's list count, as the report leaves it.
    run.contenderCount = listed(first + 1);
}

}  // namespace quendal::betting
