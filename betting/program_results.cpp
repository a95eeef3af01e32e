// The results options, the dispatch of the chosen analyses in race order
// with a printer failure reported at the end of an output run, and the offer
// to run the results again.
#include <cmath>

#include "betting/analysis.h"
#include "betting/betting_program.h"
#include "common/numeric.h"

namespace quendal::betting {

namespace {

constexpr std::string_view kResultsOptions = "Results options";
constexpr std::string_view kOptionScreen = "1)  Results screen by screen   ";
constexpr std::string_view kOptionPrinter = "2)  All results on printer only";
constexpr std::string_view kOptionBoth = "3)  Both screen and printer";
constexpr std::string_view kOptionPrompt = "Enter option:  ";
constexpr int kOptionLength = 2;
constexpr std::string_view kRunAgain = "Run results again?  ";
// Said when a printer line failed and the machine gives no reason.
constexpr std::string_view kPrinterFailed = "The printer could not print the results.";

constexpr int kScreenBit = 1;
constexpr int kPrinterBit = 2;

}  // namespace

int resultsOption(std::string_view answer) {
    const double option = std::floor(readNumber(answer));
    return option >= 1 && option <= 3 ? static_cast<int>(option) : 0;
}

void BettingProgram::showOptions() {
    Module& m = module_;
    m.showTitleScreen();
    m.row = 5;
    m.centreLine(kResultsOptions);
    m.row = 7;
    m.centreLine(kOptionScreen);
    m.row = 8;
    m.printAtColumn(kOptionPrinter);
    m.row = 9;
    m.printAtColumn(kOptionBoth);
}

// Up before typing goes back to the selection, from slot 1.
void BettingProgram::options() {
    showOptions();
    int option = 0;
    while (option == 0) {
        const FieldResult answer = module_.ask(11, kOptionPrompt, kOptionLength, InputClass::Numeric);
        if (answer.extendedKey == scan::kUp) {
            next_ = Page::Selection;
            return;
        }
        if (answer.extendedKey == 0) option = resultsOption(answer.fieldText);
    }
    output_.printerOn = (option & kPrinterBit) != 0;
    output_.screenOn = (option & kScreenBit) != 0;
    next_ = Page::Results;
}

void BettingProgram::dispatch(ReportWriter& writer) {
    for (int s = 1; s <= kRaceSlots; ++s) {
        if (!table_.onFile[s]) continue;
        currentRace_ = s;
        if (output_.printerOn) writer.printRaceSeparator();
        dogBound_ = table_.dogCount[s];
        for (const Decision& decision :
             decideRace(table_, s, selection_[static_cast<std::size_t>(s)], carried_))
            writer.write(decision, output_);
    }
}

// An output run ends the printer's run; a printer that failed on any line
// of it is reported before going on, never passed over as printed.
void BettingProgram::results() {
    ReportWriter writer(module_, table_);
    Machine& machine = module_.machine();
    dispatch(writer);
    machine.endPrinting();
    const std::string_view problem = machine.printerProblem();
    if (!writer.printedAll() || !problem.empty())
        reportPrinterProblem(problem.empty() ? kPrinterFailed : problem);
    next_ = Page::RunAgain;
}

void BettingProgram::reportPrinterProblem(std::string_view problem) {
    module_.showTitleScreen();
    module_.showMessage(problem);
}

void BettingProgram::runAgain() {
    module_.showTitleScreen();
    next_ = askYesNo(5, kRunAgain) ? Page::Options : Page::Leave;
}

}  // namespace quendal::betting
