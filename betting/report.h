// The report frame that writes a wager decision on the printer and on the
// screen, with the paging prompt; and the report pieces it is made of: the
// race separator, the contender list and the five-row block.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "betting/decision.h"
#include "betting/score_table.h"
#include "common/module.h"

namespace quendal::betting {

inline constexpr int kPagingRow = 22;
inline constexpr int kRaceLineRow = 5;
inline constexpr int kTitleRow = 7;
inline constexpr int kBodyRow = 9;

// Where the results go (the results options).
struct ResultsOutput {
    bool printerOn = false;
    bool screenOn = false;
};

class ReportWriter {
public:
    ReportWriter(Module& module, const ScoreTable& table) : module_(module), table_(table) {}

    // Writes the decision: first on the printer when printerOn, then page by
    // page on the screen when screenOn, printing the page again for every "P".
    void write(const Decision& decision, ResultsOutput output);

    // The printer copy of a decision: an empty line, the race line, an empty
    // line, the title, an empty line, the body, an empty line, then each
    // contender list (with its race line when headed) and an empty line.
    void print(const Decision& decision);
    // The screen page of a decision, without the paging prompt.
    void show(const Decision& decision);

    // The paging prompt on row 22: "C" or "P" ("P" refused while printerOn).
    char askPrintOrContinue(bool printerOn);

    // The line that opens each race on the printer.
    void printRaceSeparator();

    // The first `count` ranked dogs of the race with their names, as centred
    // lines from `row` down (at most 78 characters) or as printer lines (at
    // most 80). A count of 0 writes nothing; counts are kept within the race's dogs.
    void showContenders(int race, int count);
    void printContenders(int race, int count);

    // Block lines 1, 2, 3, 2, 4 as five centred rows from `row` (ending on the
    // fifth), or as five printer lines.
    void showBlock(const std::array<std::string, 4>& lines);
    void printBlock(const std::array<std::string, 4>& lines);

    // False once a printer line of this writer could not be printed.
    bool printedAll() const { return printedAll_; }

private:
    void printLine(std::string_view line);
    static std::array<std::string, 4> blockOf(const Decision& decision);

    Module& module_;
    const ScoreTable& table_;
    bool printedAll_ = true;
};

}  // namespace quendal::betting
