// The betting program's main line: start-up, the race index check and its
// confirmation, loading and ranking the races, the list of races found, then
// selection, results and the offer to run them again, and the return to MENU.
#include "betting/driver.h"

#include "betting/betting_profile.h"
#include "betting/race_files.h"
#include "common/data_files.h"

namespace quendal::betting {

namespace {

constexpr std::string_view kNoRaces = "You don't have any races filed to BET.";
constexpr std::string_view kReturningToMenu = "Returning to Menu...";
constexpr std::string_view kRacesOnFileFrom = "Races on file from ";
constexpr std::string_view kContinue = "Continue?  ";
constexpr std::string_view kReadingData = "Please wait...Reading data...";
constexpr std::string_view kSortingScores = "Sorting scores...";
constexpr std::string_view kRacesFound = "The following races were found.";
constexpr std::string_view kContinueWithRaces = "Do you wish to continue?  ";

void showNoRaces(Module& module) {
    module.showTitleScreen();
    module.row = 7;
    module.centreLine(kNoRaces);
    module.row = 10;
    module.centreLine(kReturningToMenu);
    module.pressAnyKey();
}

// Shows the index text and asks whether to go on.
bool confirmIndex(Module& module, const std::string& indexText) {
    module.showTitleScreen();
    module.row = 5;
    module.centreLine(std::string(kRacesOnFileFrom) + indexText);
    return askYesNo(module, 7, kContinue);
}

bool confirmRacesFound(BettingRun& run) {
    Module& module = run.module;
    module.showTitleScreen();
    module.row = 5;
    module.centreLine(kRacesFound);
    module.row = 7;
    module.centreLine(raceListText(run.table));
    return askYesNo(module, 9, kContinueWithRaces);
}

}  // namespace

void loadAndRank(BettingRun& run) {
    Module& module = run.module;
    module.row = 9;
    module.centreLine(kReadingData);
    loadRaceFiles(module, run.table);
    module.row = 11;
    module.centreLine(kSortingScores);
    rankScores(run.table);
}

bool askYesNo(Module& module, int promptRow, std::string_view prompt) {
    for (;;) {
        const FieldResult answer = module.ask(promptRow, prompt, 1);
        if (answer.extendedKey != 0) continue;
        if (answer.fieldText == "Y") return true;
        if (answer.fieldText == "N") return false;
    }
}

std::string raceListText(const ScoreTable& table) {
    std::string list;
    for (int s = 1; s <= kRaceSlots; ++s) {
        if (table.onFile[s]) list += " " + std::to_string(s) + " ";
    }
    return list;
}

void bettingMain(Machine& machine) {
    Module module(machine, kBettingProfile);
    BettingRun run(module);
    module.readConfiguration();
    module.loadScreenImage(module.programFile(module.profile().imageName));
    // The closeness limits and the report's blank line are constants.

    module.askDataDisk();
    const auto index = module.dataFile(kRaceIndexName);
    if (!probeFile(index)) {
        showNoRaces(module);
        module.returnToMenu();
    }
    module.askDataDisk();
    if (!confirmIndex(module, readIndexText(index))) module.returnToMenu();
    loadAndRank(run);
    if (!confirmRacesFound(run)) module.returnToMenu();

    selectAnalyses(run);
    for (;;) {
        if (!chooseResultsOptions(run)) {
            selectAnalyses(run);
            continue;
        }
        dispatchResults(run);
        if (!askRunAgain(run)) break;
    }
    module.returnToMenu();
}

}  // namespace quendal::betting
