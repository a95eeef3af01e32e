// The report frame, the paging prompt, the race separator, the contender
// list and the five-row block.
#include "betting/report.h"

#include <algorithm>
#include <vector>

#include "betting/report_text.h"
#include "common/numeric.h"

namespace quendal::betting {
namespace {

constexpr std::size_t kScreenListWidth = 78;
constexpr std::size_t kPrinterListWidth = 80;
constexpr char kSeparatorChar = '=';
constexpr std::size_t kSeparatorLength = 78;
// Written over the prompt's row to erase it.
const std::string kBlankReportLine(78, ' ');

// The lines of a contender list: each item is a post label, " - ", the
// dog's name and four blanks; a line takes items while they fit the width.
// An item that does not fit closes the line before it, even an empty one:
// a first item wider than the width (a very long name) follows an empty line.
std::vector<std::string> contenderLines(const ScoreTable& table, int race, int count, std::size_t width) {
    std::vector<std::string> lines;
    if (race < 1 || race > kRaceSlots) return lines;
    const int dogs = std::clamp<int>(table.dogCount[race], 0, kMaxDogs);
    count = std::min(count, dogs);
    // No lines at all for a count of 0, rather than one empty line, so showContenders leaves the
    // row where it was.
    if (count <= 0) return lines;
    std::string line;
    for (int k = 1; k <= count; ++k) {
        const int dog = table.rankedDog[race][k];
        std::string item = postLabel(dog);
        item += " - ";
        // A ranked entry outside 1..16 gets its label without a name, which keeps the index inside
        // the row of names.
        if (dog >= 1 && dog <= kMaxDogs) item += table.dogName[race][dog];
        item += "    ";
        // The four blanks at the end of an item count towards the width. Items of 20 characters go
        // three to a line on the screen (a fourth would make 80, above 78) but four to a line on
        // the printer.
        if (line.size() + item.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += item;
    }
    lines.push_back(line);
    return lines;
}

}  // namespace

// A body shorter than four texts is filled up with empty ones and a longer one is cut, so the
// block functions can index all four.
std::array<std::string, 4> ReportWriter::blockOf(const Decision& decision) {
    std::array<std::string, 4> lines;
    for (std::size_t i = 0; i < lines.size() && i < decision.body.size(); ++i) lines[i] = decision.body[i];
    return lines;
}

// The flag goes from true to false and is not set back; a failed line does not stop the lines
// after it.
void ReportWriter::printLine(std::string_view line) {
    if (!module_.machine().printLine(line)) printedAll_ = false;
}

void ReportWriter::print(const Decision& d) {
    printLine("");
    module_.printCentred(raceLine(d.race));
    printLine("");
    module_.printCentred(d.title);
    printLine("");
    switch (d.form) {
        case BodyForm::Lines:
            for (const std::string& line : d.body) module_.printCentred(line);
            break;
        case BodyForm::Wrapped:
            for (const std::string& text : d.body) module_.printWrapped(text);
            break;
        case BodyForm::Block:
            printBlock(blockOf(d));
            break;
    }
    printLine("");
    for (const ContenderList& list : d.lists) {
        if (list.headed) module_.printCentred(raceLine(list.race));
        printContenders(list.race, list.count);
        printLine("");
    }
}

// m.row is the position shared by all the drawing here. It is moved before a further line, not
// after the last, so it rests on the last line written and what follows counts from there.
void ReportWriter::show(const Decision& d) {
    Module& m = module_;
    m.showTitleScreen();
    m.row = kRaceLineRow;
    m.centreLine(raceLine(d.race));
    m.row = kTitleRow;
    m.centreLine(d.title);
    m.row = kBodyRow;
    switch (d.form) {
        case BodyForm::Lines:
            // A body of three lines fills rows 9, 10 and 11; an empty body leaves the row at 9.
            for (std::size_t i = 0; i < d.body.size(); ++i) {
                if (i > 0) ++m.row;
                m.centreLine(d.body[i]);
            }
            break;
        case BodyForm::Wrapped:
            for (const std::string& text : d.body) m.showWrapped(text);
            break;
        case BodyForm::Block:
            showBlock(blockOf(d));
            break;
    }
    // A decision can fix the row from which its lists are placed, however long the body was; 0
    // keeps the row the body ended on. With 14, the first list starts on row 16, or has its race
    // line there and its dogs from row 17.
    if (d.lastBodyRow > 0) m.row = d.lastBodyRow;
    for (const ContenderList& list : d.lists) {
        m.row += 2;
        if (list.headed) {
            m.centreLine(raceLine(list.race));
            m.row += 1;
        }
        showContenders(list.race, list.count);
    }
}

// The printer copy comes before the first page, so it is made even when the screen is off, where
// no prompt is shown. On the screen, P prints the decision and draws the page again, and C is the
// one way out. With printerOn the prompt does not accept P, so the decision is printed once.
void ReportWriter::write(const Decision& decision, ResultsOutput output) {
    if (output.printerOn) print(decision);
    if (!output.screenOn) return;
    for (;;) {
        show(decision);
        if (askPrintOrContinue(output.printerOn) == 'C') return;
        print(decision);
    }
}

void ReportWriter::printRaceSeparator() {
    printLine(" " + std::string(kSeparatorLength, kSeparatorChar));
}

char ReportWriter::askPrintOrContinue(bool printerOn) {
    Module& m = module_;
    char answer = 0;
    for (;;) {
        const FieldResult r = m.ask(kPagingRow, "[P]RINT, [C]ONTINUE:  ", 1);
        // An extended key or an answer that is not one character long asks again, as does a P
        // while the printer is on.
        if (r.extendedKey != 0 || r.fieldText.size() != 1) continue;
        answer = r.fieldText[0];
        if (answer == 'C' || (answer == 'P' && !printerOn)) break;
    }
    // The row is set again before the blanks are written, and is left at 22; show sets its own
    // rows from the start.
    m.row = kPagingRow;
    m.centreLine(kBlankReportLine);
    return answer;
}

void ReportWriter::showContenders(int race, int count) {
    Module& m = module_;
    bool first = true;
    // The row moves between lines only, so a list that needs two lines ends one row below its
    // start.
    for (const std::string& line : contenderLines(table_, race, count, kScreenListWidth)) {
        if (!first) ++m.row;
        first = false;
        m.centreLine(line);
    }
}

void ReportWriter::printContenders(int race, int count) {
    for (const std::string& line : contenderLines(table_, race, count, kPrinterListWidth))
        module_.printCentred(line);
}

void ReportWriter::showBlock(const std::array<std::string, 4>& lines) {
    Module& m = module_;
    // The second text is used twice, as a divider around the third. From row 9 the five rows end
    // on row 13, so a list after them starts on row 15 unless lastBodyRow says otherwise.
    const std::array<const std::string*, 5> rows{&lines[0], &lines[1], &lines[2], &lines[1], &lines[3]};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) ++m.row;
        m.centreLine(*rows[i]);
    }
}

void ReportWriter::printBlock(const std::array<std::string, 4>& lines) {
    // These indexes must stay in step with the rows of showBlock, or the printed block differs
    // from the one on the screen.
    for (int i : {0, 1, 2, 1, 3}) module_.printCentred(lines[static_cast<std::size_t>(i)]);
}

}  // namespace quendal::betting
