// The pieces of the betting program's dialogue: the yes/no questions, the
// analysis selection race by race, the results options, the dispatch of the
// chosen analyses and the offer to run the results again.
#pragma once

#include <string>
#include <string_view>

#include "betting/betting_run.h"

namespace quendal::betting {

// Asks a one-key question on `promptRow` until the answer is Y or N (lower
// case counts); anything else, Enter alone or a cursor key asks again.
bool askYesNo(Module& module, int promptRow, std::string_view prompt);

// Reads and ranks the races under the current page, saying so on rows 9
// and 11 without repainting it.
void loadAndRank(BettingRun& run);

// The slots on file, each as a blank, its number and a blank: " 1  2  5 ".
std::string raceListText(const ScoreTable& table);

// The first rule an analysis selection for `slot` breaks, as the message
// the user sees; empty when the selection is valid. The answer is not empty.
std::string_view selectionProblem(const ScoreTable& table, int slot, std::string_view answer);

// The slot whose menu Up shows from `slot`: the nearest lower slot on file,
// or `slot` itself when there is none (always on slot 1).
int slotBefore(const ScoreTable& table, int slot);

// Asks for the analyses of every race on file from slot 1 to 15, with Up
// going back to earlier races.
void selectAnalyses(BettingRun& run);

// The results option an answer names (1 to 3), or 0 when it names none.
int resultsOption(std::string_view answer);

// Shows the results options and sets printerOn and screenOn; false when
// the user pressed Up to go back to the selection.
bool chooseResultsOptions(BettingRun& run);

// Runs the chosen analyses race by race in race order.
void dispatchResults(BettingRun& run);

// "Run results again?": true for Y, false for N.
bool askRunAgain(BettingRun& run);

}  // namespace quendal::betting
