// Wager analyses on hand-made races, with a report writer on a headless
// machine, for the report and analysis tests.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "betting/analysis.h"
#include "betting/betting_profile.h"
#include "betting/report.h"
#include "tests/support/test_support.h"

namespace quendal::betting::test_support {

// Margins left unset stand at this value, which never widens a group.
inline constexpr int kClearMargin = 20;

using Block = std::array<std::string, 4>;

struct AnalysisFixture {
    quendal::test_support::TempFolder folder;
    HeadlessMachine machine{folder.path()};
    Module module{machine, kBettingProfile};
    ScoreTable table;
    CarriedState carried;
    ReportWriter writer{module, table};
    ResultsOutput output;
    int currentRace = 1;
    int dogBound = 0;

    // Puts a race of `dogs` dogs named "Dog 1".. on file in `slot`: the
    // listed dogs take ranks 1, 2, ... in that order, the others follow in
    // dog order; margins of ranks 1, 2, ... as listed, kClearMargin after.
    void race(int slot, int dogs, std::initializer_list<int> ranked, std::initializer_list<int> margins) {
        ScoreTable& t = table;
        t.onFile[slot] = true;
        t.dogCount[slot] = static_cast<std::int16_t>(dogs);
        std::vector<int> order(ranked);
        for (int d = 1; d <= dogs && d <= kMaxDogs; ++d) {
            t.dogName[slot][d] = "Dog " + std::to_string(d);
            bool listed = false;
            for (int r : ranked) listed = listed || r == d;
            if (!listed) order.push_back(d);
        }
        for (int k = 1; k <= kMaxDogs; ++k) {
            t.rankedDog[slot][k] =
                k <= static_cast<int>(order.size()) ? static_cast<std::int16_t>(order[k - 1]) : 0;
            t.margin[slot][k] = k <= dogs ? static_cast<std::int16_t>(kClearMargin) : 0;
        }
        int k = 1;
        for (int m : margins) t.margin[slot][k++] = static_cast<std::int16_t>(m);
    }

    // Makes slot the race the analyses look at, as the dispatch does.
    void select(int slot) {
        currentRace = slot;
        dogBound = table.dogCount[slot];
    }

    void printerOnly() { output = {.printerOn = true, .screenOn = false}; }
    void screenOnly(const std::string& keys) {
        output = {.printerOn = false, .screenOn = true};
        machine.addKeys(keys);
    }
    void both(const std::string& keys) {
        output = {.printerOn = true, .screenOn = true};
        machine.addKeys(keys);
    }

    // The decision of an analysis letter for the selected race (the carried
    // state goes from one to the next, as in a run).
    Decision decide(char letter) {
        const RaceInput in{table, currentRace, dogBound};
        return analyse(letter, in, carried).value();
    }
    // Decides, and writes the report as the dispatch does.
    Decision report(char letter) {
        Decision d = decide(letter);
        writer.write(d, output);
        return d;
    }

    // Bodies as texts: a wrapped body's text; "" for a Trifecta block, whose
    // lines lastBlock() then gives.
    std::string exactaBody() { return decide('C').body.front(); }
    std::string quinellaBody() { return decide('D').body.front(); }
    std::string dailyDoubleBody() { return decide('B').body.front(); }
    std::vector<std::string> picSixBody() { return decide('F').body; }
    std::string trifectaBody() {
        const Decision d = decide('E');
        block = {};
        if (d.form != BodyForm::Block) return d.body.front();
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = d.body[i];
        return {};
    }
    Block block;
    // The four Win/Place/Show lines (win, place, show, extra show; "" where none).
    static Block reportLines(const Decision& d) {
        Block lines;
        for (std::size_t i = 0; i < lines.size() && i < d.body.size(); ++i) lines[i] = d.body[i];
        return lines;
    }

    // Screen row text, trailing blanks removed.
    std::string row(int r) { return quendal::test_support::row(machine, r); }
};

// A text as printCentred sends it: its centring blanks, then the text.
inline std::string printedAs(std::string_view text) {
    return std::string(static_cast<std::size_t>(Module::centredColumn(text.size()) - 1), ' ') +
           std::string(text);
}

// A text as a centred screen row reads: the same, trailing blanks removed.
inline std::string shownAs(std::string_view text) {
    std::string line = printedAs(text);
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// Printer lines for a list of texts ("" stands for an empty printer line).
inline std::vector<std::string> printedAs(std::initializer_list<std::string_view> texts) {
    std::vector<std::string> lines;
    for (auto t : texts) lines.push_back(t.empty() ? std::string() : printedAs(t));
    return lines;
}

}  // namespace quendal::betting::test_support
