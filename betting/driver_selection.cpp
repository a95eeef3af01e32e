// The analysis selection: one menu per race on file, the checks of an
// answer with their messages, and going back to earlier races with Up.
#include <array>

#include "betting/driver.h"
#include "common/numeric.h"

namespace quendal::betting {

namespace {

// Walks the race slots, shows a menu for each race on file and stores the accepted letters in the
// run's selection, which dispatchResults later walks letter by letter. selectAnalyses drives the
// loop: showMenu draws the page, readSelection returns an answer or Up, and selectionProblem
// checks the letters. A refused answer brings its message and then the same menu again; Up moves
// to the slot slotBefore finds.
constexpr std::string_view kSelectForRace = "Select available/desired analysis for race #";
constexpr std::array<std::string_view, 7> kMenuLines{"[A] Win/Place/Show", "[B] Daily Double", "[C] Exacta",
                                                     "[D] Quinella",       "[E] Trifecta",     "[F] Pic Six",
                                                     "[G] SKIP this race"};
constexpr std::string_view kFirstRaceOnly1 = "For the Pic Six and Daily Double,";
constexpr std::string_view kFirstRaceOnly2 = "select only the first race involved.";
constexpr std::string_view kSelectPrompt = "Select:        ";
constexpr int kSelectLength = 7;

constexpr std::string_view kValidLetters = "ABCDEFG";
constexpr std::string_view kInvalidSelections = "Invalid selections";
constexpr std::string_view kInvalidCombination = "Invalid Combination";
constexpr std::string_view kShortForDailyDouble = "Insufficient races for Daily Double.";
constexpr std::string_view kShortForPicSix = "Insufficient races for Pic Six.";
constexpr int kDailyDoubleRaces = 2;
constexpr int kPicSixRaces = 6;

// Slots beyond 15 count as not on file.
bool racesOnFile(const ScoreTable& table, int first, int races) {
    // The races must stand in consecutive slots: a Daily Double from slot 14 needs 14 and 15, and
    // from 15 it would need 16 and fails. The range test comes first so that onFile is not read
    // outside its slots.
    for (int s = first; s < first + races; ++s) {
        if (s < 1 || s > kRaceSlots || !table.onFile[s]) return false;
    }
    return true;
}

void showMenu(Module& module, int slot) {
    module.showTitleScreen();
    module.row = 5;
    module.centreLine(std::string(kSelectForRace) + numberText(slot));
    module.row = 7;
    module.centreLine(kMenuLines[0]);
    for (std::size_t i = 1; i < kMenuLines.size(); ++i) {
        module.row = 7 + static_cast<int>(i);
        module.printAtColumn(kMenuLines[i]);
    }
    module.row = 15;
    module.centreLine(kFirstRaceOnly1);
    module.row = 16;
    module.centreLine(kFirstRaceOnly2);
}

// The answer for the race, Up (72) or Enter alone; other cursor and
// function keys blank the field and read again.
FieldResult readSelection(Module& module) {
    for (;;) {
        FieldResult answer = module.ask(18, kSelectPrompt, kSelectLength);
        if (answer.extendedKey == 0 || answer.extendedKey == scan::kUp) return answer;
    }
}

}  // namespace

// The checks run in order and the first that fails gives the message: "GH" is refused for its
// letter, "AG" for its combination. The later checks can rely on the answer holding only A to G.
std::string_view selectionProblem(const ScoreTable& table, int slot, std::string_view answer) {
    if (answer.find_first_not_of(kValidLetters) != std::string_view::npos) return kInvalidSelections;
    if (answer.find('G') != std::string_view::npos && answer.size() > 1) return kInvalidCombination;
    if (answer.find('B') != std::string_view::npos && !racesOnFile(table, slot, kDailyDoubleRaces)) {
        return kShortForDailyDouble;
    }
    // Pic Six needs six slots in a row, so slot 10 (10 to 15) is the last it can start from.
    if (answer.find('F') != std::string_view::npos && !racesOnFile(table, slot, kPicSixRaces)) {
        return kShortForPicSix;
    }
    return {};
}

// With races on slots 1, 2 and 5, Up goes from 5 to 2, skipping the empty slots, and from 1 stays
// on 1.
int slotBefore(const ScoreTable& table, int slot) {
    for (int s = slot - 1; s >= 1; --s) {
        if (table.onFile[s]) return s;
    }
    return slot;
}

void selectAnalyses(BettingRun& run) {
    Module& module = run.module;
    // Each call starts again at slot 1 but clears no stored selection; a race's letters stay until
    // a new answer for it is accepted.
    int slot = 1;
    while (slot <= kRaceSlots) {
        if (!run.table.onFile[slot]) {
            ++slot;
            continue;
        }
        showMenu(module, slot);
        const FieldResult answer = readSelection(module);
        if (answer.extendedKey == scan::kUp) {
            slot = slotBefore(run.table, slot);
            continue;
        }
        // Enter alone skips the checks, since selectionProblem expects an answer that is not
        // empty.
        if (!answer.fieldText.empty()) {
            const std::string_view problem = selectionProblem(run.table, slot, answer.fieldText);
            if (!problem.empty()) {
                module.showMessage(problem);
                // The slot has not moved, so the same race's menu is drawn again after the
                // message.
                continue;
            }
        }
        // Enter alone and G alone both leave the race without analyses.
        run.selection[slot] = answer.fieldText == "G" ? std::string() : answer.fieldText;
        ++slot;
    }
}

}  // namespace quendal::betting
