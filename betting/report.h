// The report frame that every wager analysis writes its result through, on
// the printer and on the screen, with the paging prompt; and the report
// pieces the analyses share: the contender list and the five-row block.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "betting/betting_run.h"

namespace quendal::betting {

inline constexpr std::string_view kPagingPrompt = "[P]RINT, [C]ONTINUE:  ";
inline constexpr int kPagingRow = 22;
inline constexpr int kRaceLineRow = 5;
inline constexpr int kTitleRow = 7;
inline constexpr int kBodyRow = 9;

// One analysis's report for one race. The frame writes the race line and the
// title around the body; each analysis gives its body and may replace the
// part after it (the contender list) to make its own departures.
struct ReportFrame {
    std::string_view title;
    // The body on the printer, one printer line after another.
    std::function<void()> printBody;
    // The body on the screen from row 9 down; leaves `row` on its last row.
    std::function<void()> showBody;
    // How many dogs the contender list names. Unset: contenderCount.
    std::optional<int> listed;
    // What follows the empty line after the body on the printer. Unset: the
    // contender list of currentRace, then an empty line.
    std::function<void()> printAfterBody;
    // What follows the body on the screen, before the paging prompt. Unset:
    // `row` advanced by 2 and the contender list of currentRace.
    std::function<void()> showAfterBody;
};

// A part that writes nothing (Pic Six has no contender list).
void writeNothing();

// Writes the report: first on the printer when printerOn, then page by page
// on the screen when screenOn, printing the page again for every "P".
void writeReport(BettingRun& run, const ReportFrame& frame);

// The report of an analysis whose body is one wrapped text of items
// separated by two blanks (a list of bets or a refusal).
void writeWrappedReport(BettingRun& run, std::string_view title, const std::string& body);

// The paging prompt on row 22: "C" or "P" ("P" refused while printerOn).
char askPrintOrContinue(BettingRun& run);

// The first `count` ranked dogs of the race with their names, as centred
// lines from `row` down (at most 78 characters) or as printer lines (at most
// 80). A count of 0 writes nothing; counts are kept within the race's dogs.
void showContenders(BettingRun& run, int race, int count);
void printContenders(BettingRun& run, int race, int count);

// Block lines 1, 2, 3, 2, 4 as five centred rows from `row` (ending on the
// fifth), or as five printer lines.
void showBlock(BettingRun& run, const std::array<std::string, 4>& lines);
void printBlock(BettingRun& run, const std::array<std::string, 4>& lines);

}  // namespace quendal::betting
