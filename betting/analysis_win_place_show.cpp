// Win/Place/Show: up to four betting lines from the margins between the four
// best dogs of the race, and their report.
#include <algorithm>
#include <string>

#include "betting/analysis_common.h"
#include "betting/report.h"

namespace quendal::betting {
namespace {

constexpr std::string_view kTitle = "WIN, PLACE, SHOW";
constexpr std::string_view kNoWin = "Do not bet WIN -- too close";
constexpr std::string_view kNoShow = "Do not bet SHOW";
constexpr std::string_view kBet = "Bet ";
constexpr std::string_view kDog = "dog";
constexpr std::string_view kAtOdds = " at odds ";
constexpr std::string_view kOrBetter = " or better";
constexpr std::string_view kAnd = " & ";
constexpr std::string_view kToPlace = " to PLACE";
constexpr std::string_view kShowMoney = "Bet SHOW money on ";
constexpr std::string_view kExtraShowMoney = "Put SHOW money on ";
constexpr std::string_view kExtraShowOdds = " at 5-1 odds or better";
// The contender list on screen starts on row 14, whether or not row 12
// holds the extra show line.
constexpr int kLastBodyRow = 12;

enum Line : std::size_t { kWinLine, kPlaceLine, kShowLine, kExtraShowLine };

std::string_view oddsText(int m1) {
    if (m1 >= 17) return "1-2";
    if (m1 >= 14) return "1-1";
    if (m1 >= 11) return "2-1";
    if (m1 >= 7) return "3-1";
    return "4-1";
}

// Builds the four report lines; returns the lowest rank that a bet names.
// A race with fewer than four dogs makes only the bets its dogs allow: the
// place bet names the second dog only when there is one, the show bet needs
// three dogs and the extra show bet a fourth; a race with no dogs gets a
// single line saying so.
int buildLines(BettingRun& run) {
    const int race = run.currentRace;
    const int dogs = analysedDogs(run);
    fillPostLabels(run, race, dogs);
    auto& lines = run.reportLines;
    for (auto& line : lines) line.clear();
    if (dogs == 0) {
        lines[kWinLine] = kTooFewDogs;
        return 0;
    }
    const auto& margin = run.table.margin[race];
    const int m1 = margin[1];
    const int m2 = margin[2];
    const int m3 = margin[3];
    const auto& label = run.postLabels;
    int named = 1;

    if (m1 < 5) {
        lines[kWinLine] = kNoWin;
    } else {
        lines[kWinLine] = std::string(kBet) + std::string(kDog) + " " + label[1] + std::string(kAtOdds) +
                          std::string(oddsText(m1)) + std::string(kOrBetter);
    }

    if (m1 < 8 && dogs >= 2) {
        lines[kPlaceLine] = std::string(kBet) + std::string(kDog) + "s " + label[1] + std::string(kAnd) +
                            label[2] + std::string(kToPlace);
        named = 2;
    } else {
        lines[kPlaceLine] = std::string(kBet) + std::string(kDog) + " " + label[1] + std::string(kToPlace);
    }

    if (m2 > 4 || dogs < 3) {
        lines[kShowLine] = kNoShow;
    } else {
        lines[kShowLine] =
            std::string(kShowMoney) + std::string(kDog) + "s " + label[2] + std::string(kAnd) + label[3];
        named = 3;
        if (m3 < 3 && dogs >= 4) {
            lines[kExtraShowLine] = std::string(kExtraShowMoney) + std::string(kDog) + " " + label[4] +
                                    std::string(kExtraShowOdds);
            named = 4;
        }
    }
    return named;
}

}  // namespace

// The contender list of this report holds the dogs its bets name: ranks 1
// to the lowest rank named by a bet line (the four dogs when the extra show
// bet stands, none for a race without dogs). contenderCount is left as the
// analysis before it left it.
void winPlaceShow(BettingRun& run) {
    const int listed = buildLines(run);
    Module& m = run.module;
    ReportFrame frame;
    frame.title = kTitle;
    frame.printBody = [&] {
        for (const auto& line : run.reportLines)
            if (!line.empty()) m.printCentred(line);
    };
    frame.showBody = [&] {
        bool first = true;
        for (const auto& line : run.reportLines) {
            if (line.empty()) continue;
            if (!first) ++m.row;
            first = false;
            m.centreLine(line);
        }
        m.row = kLastBodyRow;
    };
    frame.listed = listed;
    writeReport(run, frame);
}

}  // namespace quendal::betting
