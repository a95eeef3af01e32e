// The results options, the dispatch of the chosen analyses in race order,
// and the offer to run the results again.
#include <cmath>

#include "betting/driver.h"
#include "common/numeric.h"

namespace quendal::betting {

namespace {

// Asks where the results go, runs the chosen analyses race by race and offers to run them again.
// chooseResultsOptions turns the answer into printerOn and screenOn in the BettingRun, and
// dispatchResults reads printerOn there together with the stored selections. The options and the
// selections must therefore be set before the dispatch.
constexpr std::string_view kResultsOptions = "Results options";
constexpr std::string_view kOptionScreen = "1)  Results screen by screen   ";
constexpr std::string_view kOptionPrinter = "2)  All results on printer only";
constexpr std::string_view kOptionBoth = "3)  Both screen and printer";
constexpr std::string_view kOptionPrompt = "Enter option:  ";
constexpr int kOptionLength = 2;
constexpr std::string_view kRunAgain = "Run results again?  ";

// The option numbers double as bit masks: 1 sets the screen bit, 2 the printer bit and 3 both. The
// menu numbers and these bits must change together.
constexpr int kScreenBit = 1;
constexpr int kPrinterBit = 2;

void showOptions(Module& module) {
    module.showTitleScreen();
    module.row = 5;
    module.centreLine(kResultsOptions);
    module.row = 7;
    module.centreLine(kOptionScreen);
    module.row = 8;
    module.printAtColumn(kOptionPrinter);
    module.row = 9;
    module.printAtColumn(kOptionBoth);
}

}  // namespace

int resultsOption(std::string_view answer) {
    // A fraction is cut down before the test, so 2.7 names option 2 and 0.5 names none. The range
    // is checked on the double, so a value too large for an int is never converted.
    const double option = std::floor(readNumber(answer));
    return option >= 1 && option <= 3 ? static_cast<int>(option) : 0;
}

bool chooseResultsOptions(BettingRun& run) {
    Module& module = run.module;
    showOptions(module);
    int option = 0;
    while (option == 0) {
        const FieldResult answer = module.ask(11, kOptionPrompt, kOptionLength, InputClass::Numeric);
        // Up returns before the flags are set, so printerOn and screenOn keep their earlier
        // values.
        if (answer.extendedKey == scan::kUp) return false;
        // Another extended key leaves the option at 0, as an answer outside 1 to 3 does, and the
        // loop asks again.
        if (answer.extendedKey == 0) option = resultsOption(answer.fieldText);
    }
    run.printerOn = (option & kPrinterBit) != 0;
    run.screenOn = (option & kScreenBit) != 0;
    return true;
}

void dispatchResults(BettingRun& run) {
    for (int s = 1; s <= kRaceSlots; ++s) {
        if (!run.table.onFile[s]) continue;
        // runAnalysis is handed no slot, so the race and its dog count travel in the run and must
        // be set before the letters are walked.
        run.currentRace = s;
        if (run.printerOn) printRaceSeparator(run);
        run.dogBound = run.table.dogCount[s];
        // A copy: the analyses get the whole run, so the letters being walked stay fixed.
        const std::string letters = run.selection[s];
        // A race left without analyses has an empty text here: nothing runs for it, though its
        // separator is still printed when the printer is on.
        for (const char letter : letters) runAnalysis(run, letter);
    }
}

bool askRunAgain(BettingRun& run) {
    Module& module = run.module;
    module.showTitleScreen();
    return askYesNo(module, 5, kRunAgain);
}

}  // namespace quendal::betting
