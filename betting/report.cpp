// The report frame, the paging prompt, the race separator, the contender
// list and the five-row block.
#include "betting/report.h"

#include <algorithm>

#include "betting/report_text.h"
#include "common/numeric.h"

namespace quendal::betting {
namespace {

constexpr std::size_t kScreenListWidth = 78;
constexpr std::size_t kPrinterListWidth = 80;
constexpr std::string_view kNameSeparator = " - ";
constexpr std::string_view kItemEnd = "    ";
constexpr char kSeparatorChar = '=';
constexpr std::size_t kSeparatorLength = 78;
const std::string kBlankReportLine(78, ' ');

// The lines of a contender list: each item is a post label, " - ", the
// dog's name and four blanks; a line takes items while they fit the width.
// An item that does not fit closes the line before it, even an empty one:
// a first item wider than the width (a very long name) follows an empty line.
std::vector<std::string> contenderLines(const BettingRun& run, int race, int count, std::size_t width) {
    std::vector<std::string> lines;
    if (race < 1 || race > kRaceSlots) return lines;
    const int dogs = std::clamp<int>(run.table.dogCount[race], 0, kMaxDogs);
    count = std::min(count, dogs);
    if (count <= 0) return lines;
    std::string line;
    for (int k = 1; k <= count; ++k) {
        const int dog = run.table.rankedDog[race][k];
        std::string item = postLabel(dog);
        item += kNameSeparator;
        if (dog >= 1 && dog <= kMaxDogs) item += run.table.dogName[race][dog];
        item += kItemEnd;
        if (line.size() + item.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += item;
    }
    lines.push_back(line);
    return lines;
}

void printFrame(BettingRun& run, const ReportFrame& frame) {
    Module& m = run.module;
    Machine& machine = m.machine();
    machine.printLine("");
    m.printCentred(raceLine(run.currentRace));
    machine.printLine("");
    m.printCentred(frame.title);
    machine.printLine("");
    if (frame.printBody) frame.printBody();
    machine.printLine("");
    if (frame.printAfterBody) {
        frame.printAfterBody();
    } else {
        printContenders(run, run.currentRace, frame.listed.value_or(run.contenderCount));
        machine.printLine("");
    }
}

void showFrame(BettingRun& run, const ReportFrame& frame) {
    Module& m = run.module;
    m.showTitleScreen();
    m.row = kRaceLineRow;
    m.centreLine(raceLine(run.currentRace));
    m.row = kTitleRow;
    m.centreLine(frame.title);
    m.row = kBodyRow;
    if (frame.showBody) frame.showBody();
    if (frame.showAfterBody) {
        frame.showAfterBody();
    } else {
        m.row += 2;
        showContenders(run, run.currentRace, frame.listed.value_or(run.contenderCount));
    }
}

}  // namespace

void writeNothing() {}

void printRaceSeparator(BettingRun& run) {
    run.module.machine().printLine(" " + std::string(kSeparatorLength, kSeparatorChar));
}

void writeReport(BettingRun& run, const ReportFrame& frame) {
    if (run.printerOn) printFrame(run, frame);
    if (!run.screenOn) return;
    for (;;) {
        showFrame(run, frame);
        if (askPrintOrContinue(run) == 'C') return;
        printFrame(run, frame);
    }
}

void writeWrappedReport(BettingRun& run, std::string_view title, const std::string& body) {
    ReportFrame frame;
    frame.title = title;
    frame.printBody = [&] { run.module.printWrapped(body); };
    frame.showBody = [&] { run.module.showWrapped(body); };
    writeReport(run, frame);
}

char askPrintOrContinue(BettingRun& run) {
    Module& m = run.module;
    char answer = 0;
    for (;;) {
        const FieldResult r = m.ask(kPagingRow, kPagingPrompt, 1);
        if (r.extendedKey != 0 || r.fieldText.size() != 1) continue;
        answer = r.fieldText[0];
        if (answer == 'C' || (answer == 'P' && !run.printerOn)) break;
    }
    m.row = kPagingRow;
    m.centreLine(kBlankReportLine);
    return answer;
}

void showContenders(BettingRun& run, int race, int count) {
    Module& m = run.module;
    bool first = true;
    for (const std::string& line : contenderLines(run, race, count, kScreenListWidth)) {
        if (!first) ++m.row;
        first = false;
        m.centreLine(line);
    }
}

void printContenders(BettingRun& run, int race, int count) {
    for (const std::string& line : contenderLines(run, race, count, kPrinterListWidth))
        run.module.printCentred(line);
}

void showBlock(BettingRun& run, const std::array<std::string, 4>& lines) {
    Module& m = run.module;
    const std::array<const std::string*, 5> rows{&lines[0], &lines[1], &lines[2], &lines[1], &lines[3]};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) ++m.row;
        m.centreLine(*rows[i]);
    }
}

void printBlock(BettingRun& run, const std::array<std::string, 4>& lines) {
    for (int i : {0, 1, 2, 1, 3}) run.module.printCentred(lines[static_cast<std::size_t>(i)]);
}

}  // namespace quendal::betting
