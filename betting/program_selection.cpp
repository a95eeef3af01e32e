// The analysis selection: one menu per race on file, the checks of an
// answer with their messages, and going back to earlier races with Up.
#include <array>

#include "betting/analysis.h"
#include "betting/betting_program.h"
#include "common/numeric.h"

namespace quendal::betting {

namespace {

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

}  // namespace

bool racesOnFileFor(const ScoreTable& table, int slot, char letter) {
    for (int s = slot; s < slot + racesNeeded(letter); ++s) {
        if (s < 1 || s > kRaceSlots || !table.onFile[s]) return false;
    }
    return true;
}

std::string_view selectionProblem(const ScoreTable& table, int slot, std::string_view answer) {
    if (answer.find_first_not_of(kValidLetters) != std::string_view::npos) return kInvalidSelections;
    if (answer.find('G') != std::string_view::npos && answer.size() > 1) return kInvalidCombination;
    if (answer.find('B') != std::string_view::npos && !racesOnFileFor(table, slot, 'B')) {
        return kShortForDailyDouble;
    }
    if (answer.find('F') != std::string_view::npos && !racesOnFileFor(table, slot, 'F')) {
        return kShortForPicSix;
    }
    return {};
}

int slotBefore(const ScoreTable& table, int slot) {
    for (int s = slot - 1; s >= 1; --s) {
        if (table.onFile[s]) return s;
    }
    return slot;
}

void BettingProgram::showRaceMenu(int slot) {
    Module& m = module_;
    m.showTitleScreen();
    m.row = 5;
    m.centreLine(std::string(kSelectForRace) + numberText(slot));
    m.row = 7;
    m.centreLine(kMenuLines[0]);
    for (std::size_t i = 1; i < kMenuLines.size(); ++i) {
        m.row = 7 + static_cast<int>(i);
        m.printAtColumn(kMenuLines[i]);
    }
    m.row = 15;
    m.centreLine(kFirstRaceOnly1);
    m.row = 16;
    m.centreLine(kFirstRaceOnly2);
}

// The answer for the race, Up (72) or Enter alone; other cursor and
// function keys blank the field and read again.
FieldResult BettingProgram::readSelection() {
    for (;;) {
        FieldResult answer = module_.ask(18, kSelectPrompt, kSelectLength);
        if (answer.extendedKey == 0 || answer.extendedKey == scan::kUp) return answer;
    }
}

void BettingProgram::selection() {
    int slot = 1;
    while (slot <= kRaceSlots) {
        if (!table_.onFile[slot]) {
            ++slot;
            continue;
        }
        showRaceMenu(slot);
        const FieldResult answer = readSelection();
        if (answer.extendedKey == scan::kUp) {
            slot = slotBefore(table_, slot);
            continue;
        }
        if (!answer.fieldText.empty()) {
            const std::string_view problem = selectionProblem(table_, slot, answer.fieldText);
            if (!problem.empty()) {
                module_.showMessage(problem);
                continue;
            }
        }
        // Enter alone and G alone both leave the race without analyses.
        selection_[static_cast<std::size_t>(slot)] =
            answer.fieldText == "G" ? std::string() : answer.fieldText;
        ++slot;
    }
    next_ = Page::Options;
}

}  // namespace quendal::betting
