// A betting run on a headless machine with hand-made races, for the report
// and analysis tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "betting/betting_profile.h"
#include "betting/betting_run.h"
#include "tests/support/test_support.h"

namespace quendal::betting::testing {

// Margins left unset stand at this value, which never widens a group.
inline constexpr int kClearMargin = 20;

struct AnalysisFixture {
    quendal::testing::TempFolder folder;
    HeadlessMachine machine{folder.path()};
    Module module{machine, kBettingProfile};
    BettingRun run{module};

    // Puts a race of `dogs` dogs named "Dog 1".. on file in `slot`: the
    // listed dogs take ranks 1, 2, ... in that order, the others follow in
    // dog order; margins of ranks 1, 2, ... as listed, kClearMargin after.
    void race(int slot, int dogs, std::initializer_list<int> ranked, std::initializer_list<int> margins) {
        ScoreTable& t = run.table;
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
        run.currentRace = slot;
        run.dogBound = run.table.dogCount[slot];
    }

    void printerOnly() { run.printerOn = true, run.screenOn = false; }
    void screenOnly(const std::string& keys) {
        run.printerOn = false, run.screenOn = true, machine.addKeys(keys);
    }
    void both(const std::string& keys) { run.printerOn = true, run.screenOn = true, machine.addKeys(keys); }

    // Screen row text, trailing blanks removed.
    std::string row(int r) { return quendal::testing::row(machine, r); }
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

}  // namespace quendal::betting::testing
