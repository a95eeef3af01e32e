// The results options, the dispatch of the chosen analyses in race order
// with a printer failure reported at the end of an output run, and the offer
// to run the results again.
#include <cmath>

#include "betting/analysis.h"
#include "betting/betting_program.h"
#include "common/numeric.h"

namespace quendal::betting {

namespace {

constexpr int kOptionLength = 2;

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
    m.centreLine("Results options");
    m.row = 7;
    m.centreLine("1)  Results screen by screen   ");
    m.row = 8;
    m.printAtColumn("2)  All results on printer only");
    m.row = 9;
    m.printAtColumn("3)  Both screen and printer");
}

// Up before typing goes back to the selection, from slot 1.
void BettingProgram::options() {
    showOptions();
    int option = 0;
    while (option == 0) {
        const FieldResult answer = module_.ask(11, "Enter option:  ", kOptionLength, InputClass::Numeric);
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
    // A printer line failed: the machine's reason, or a plain one when it gives none.
    if (!writer.printedAll() || !problem.empty())
        reportPrinterProblem(problem.empty() ? "The printer could not print the results." : problem);
    next_ = Page::RunAgain;
}

void BettingProgram::reportPrinterProblem(std::string_view problem) {
    module_.showTitleScreen();
    module_.showMessage(problem);
}

void BettingProgram::runAgain() {
    module_.showTitleScreen();
    next_ = askYesNo(5, "Run results again?  ") ? Page::Options : Page::Leave;
}

}  // namespace quendal::betting
