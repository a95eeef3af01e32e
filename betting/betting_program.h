// The betting program: one object owns a run's state (the module services,
// the score table, the chosen analyses, the results options and the state
// the analyses carry) and runs its pages from start-up to the return to MENU.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "betting/decision.h"
#include "betting/report.h"
#include "betting/score_table.h"
#include "common/module.h"

namespace quendal::betting {

class BettingProgram {
public:
    explicit BettingProgram(Machine& machine);

    // Start-up, the pages in their order, and the return to MENU (which ends
    // the run by throwing ProgramEnded).
    void run();

    // The pages a test can start at. Each page, once run, names the page
    // that follows it (next()).
    enum class Page {
        Index,       // the race index check and its confirmation
        Loading,     // reading and ranking the races under the current page
        RacesFound,  // the list of races found and "Do you wish to continue?"
        Selection,   // the analysis menu of every race on file
        Options,     // the results options
        Results,     // the chosen analyses race by race, and a printer failure
        RunAgain,    // "Run results again?"
        Leave,       // the return to MENU
    };
    void enter(Page page);
    Page next() const { return next_; }

    // Stores the letters of a slot as the selection page does, without its
    // checks: for tests of selections the menu refuses (a Pic Six past the
    // last race on file).
    void storeSelection(int slot, std::string_view letters) {
        if (slot >= 1 && slot <= kRaceSlots)
            selection_[static_cast<std::size_t>(slot)] = std::string(letters);
    }

    // The state tests check.
    const ScoreTable& table() const { return table_; }
    const std::string& selection(int slot) const { return selection_[static_cast<std::size_t>(slot)]; }
    ResultsOutput output() const { return output_; }
    const CarriedState& carried() const { return carried_; }
    int currentRace() const { return currentRace_; }
    int dogBound() const { return dogBound_; }

private:
    void index();
    void loading();
    void racesFound();
    void selection();
    void options();
    void results();
    void runAgain();

    // A one-key question on `promptRow` until the answer is Y or N.
    bool askYesNo(int promptRow, std::string_view prompt);
    void showNoRaces();
    void showRaceMenu(int slot);
    FieldResult readSelection();
    void showOptions();
    void dispatch(ReportWriter& writer);
    void reportPrinterProblem(std::string_view problem);

    Module module_;
    ScoreTable table_;
    std::array<std::string, kRaceSlots + 1> selection_{};  // analysis letters per slot 1..15
    ResultsOutput output_;
    CarriedState carried_;
    int currentRace_ = 1;
    int dogBound_ = 0;
    Page next_ = Page::Index;
};

// The program's main function, for runProgram: runs a BettingProgram.
void bettingMain(Machine& machine);

// The slots on file, each as a blank, its number and a blank: " 1  2  5 ".
std::string raceListText(const ScoreTable& table);

// The first rule an analysis selection for `slot` breaks, as the message
// the user sees; empty when the selection is valid. The answer is not empty.
std::string_view selectionProblem(const ScoreTable& table, int slot, std::string_view answer);

// Whether the races a letter needs are on file from `slot` (slots beyond 15
// count as not on file).
bool racesOnFileFor(const ScoreTable& table, int slot, char letter);

// The slot whose menu Up shows from `slot`: the nearest lower slot on file,
// or `slot` itself when there is none (always on slot 1).
int slotBefore(const ScoreTable& table, int slot);

// The results option an answer names (1 to 3), or 0 when it names none.
int resultsOption(std::string_view answer);

}  // namespace quendal::betting
