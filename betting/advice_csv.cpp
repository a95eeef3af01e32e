// The advice as CSV: a header row, then one row per bet with the facts of
// the JSON form (docs/advice.md). Text fields are quoted by libcsv.
#include <csv.h>

#include <sstream>
#include <string>
#include <vector>

#include "betting/advice_collect.h"

namespace quendal::betting {

namespace {

// A text field, quoted with its quotes doubled.
std::string quoted(std::string_view text) {
    std::string field(text.size() * 2 + 2, '\0');
    const std::size_t written = csv_write(field.data(), field.size(), text.data(), text.size());
    field.resize(written);
    return field;
}

// Columns as first/second/third, separated by ";": "5/3 7/3 7;3 7/5/3 7".
std::string columnList(const std::vector<TrifectaColumn>& columns) {
    std::string text;
    for (const TrifectaColumn& c : columns) {
        if (!text.empty()) text += ';';
        text += dogList(c.first) + "/" + dogList(c.second) + "/" + dogList(c.third);
    }
    return text;
}

std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void writeAdviceCsv(const Advice& advice, std::ostream& out) {
    out << "race,letter,analysis,kind,dogs,keys,box,columns,legs,odds,refusal,tickets,cost\n";
    for (const AdviceRace& race : advice.races) {
        for (const AdviceAnalysis& a : race.analyses) {
            for (const Bet& bet : a.decision.bets) {
                out << race.race << ',' << a.decision.letter << ',' << quoted(a.decision.title) << ','
                    << betKindName(bet.kind) << ',' << quoted(dogList(bet.dogs)) << ','
                    << quoted(dogList(bet.keys)) << ',' << (bet.box ? "yes" : "no") << ','
                    << quoted(columnList(bet.columns)) << ',' << quoted(legList(bet.legs)) << ','
                    << quoted(bet.odds) << ',' << quoted(bet.refusal) << ',';
                if (isCombination(bet.kind)) {
                    const long tickets = ticketCount(bet);
                    out << tickets << ',' << number(static_cast<double>(tickets) * advice.unit);
                } else {
                    out << ',';
                }
                out << "\n";
            }
        }
    }
}

}  // namespace quendal::betting
