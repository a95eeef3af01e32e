// Win/Place/Show: up to four betting lines from the margins between the four
// best dogs of the race.
#include <array>
#include <string>

#include "betting/analysis_common.h"

namespace quendal::betting {
namespace {

// The top margin below which no WIN bet is worth it.
constexpr int kLeastWinMargin = 5;
// The top margin from which the top dog places alone.
constexpr int kPlaceAloneMargin = 8;
// The second margin above which no SHOW bet is worth it.
constexpr int kMostShowMargin = 4;
// The third margin below which the fourth dog gets SHOW money too.
constexpr int kExtraShowMargin = 3;

// The least odds worth taking on the top dog, by its margin.
struct OddsBand {
    int fromMargin;
    std::string_view odds;
};
constexpr std::array<OddsBand, 5> kOddsBands{
    {{17, "1-2"}, {14, "1-1"}, {11, "2-1"}, {7, "3-1"}, {kLeastWinMargin, "4-1"}}};

std::string_view oddsText(int m1) {
    for (const OddsBand& band : kOddsBands)
        if (m1 >= band.fromMargin) return band.odds;
    return kOddsBands.back().odds;
}

// The contender list on screen starts on row 14, whether or not row 12
// holds the extra show line.
constexpr int kLastBodyRow = 12;

Bet betOn(BetKind kind, std::vector<int> dogs, std::string_view odds = {}) {
    Bet bet;
    bet.kind = kind;
    bet.dogs = std::move(dogs);
    bet.odds = std::string(odds);
    return bet;
}

}  // namespace

// A race with fewer than four dogs makes only the bets its dogs allow: the
// place bet names the second dog only when there is one, the show bet needs
// three dogs and the extra show bet a fourth; a race with no dogs gets a
// single line saying so. The contender list holds the dogs the bets name:
// ranks 1 to the lowest rank a bet names (none for a race without dogs). The
// carried contender count stays as the analysis before it left it.
Decision winPlaceShow(const RaceInput& in, CarriedState& carried) {
    Decision d = decisionFor('A', "WIN, PLACE, SHOW", in);
    d.form = BodyForm::Lines;
    d.lastBodyRow = kLastBodyRow;
    d.contenderCount = carried.contenderCount;
    const int race = in.race;
    const int dogs = analysedDogs(in);
    fillPostLabels(carried, in.table, race, dogs);
    if (dogs == 0) {
        d.body = {std::string(kTooFewDogs)};
        for (BetKind kind : {BetKind::Win, BetKind::Place, BetKind::Show})
            d.bets.push_back(refusedBet(kind, kTooFewDogs));
        d.lists = {{race, 0, false}};
        return d;
    }
    const auto& margin = in.table.margin[race];
    const int m1 = margin[1];
    const int m2 = margin[2];
    const int m3 = margin[3];
    const auto& label = carried.postLabels;
    auto dog = [&](int rank) { return dogAt(in.table, race, rank); };
    int named = 1;

    if (m1 < kLeastWinMargin) {
        constexpr std::string_view kNoWin = "Do not bet WIN -- too close";
        d.body.emplace_back(kNoWin);
        d.bets.push_back(refusedBet(BetKind::Win, kNoWin));
    } else {
        d.body.push_back("Bet dog " + label[1] + " at odds " + std::string(oddsText(m1)) + " or better");
        d.bets.push_back(betOn(BetKind::Win, {dog(1)}, oddsText(m1)));
    }

    if (m1 < kPlaceAloneMargin && dogs >= 2) {
        d.body.push_back("Bet dogs " + label[1] + " & " + label[2] + " to PLACE");
        d.bets.push_back(betOn(BetKind::Place, {dog(1), dog(2)}));
        named = 2;
    } else {
        d.body.push_back("Bet dog " + label[1] + " to PLACE");
        d.bets.push_back(betOn(BetKind::Place, {dog(1)}));
    }

    if (m2 > kMostShowMargin || dogs < 3) {
        constexpr std::string_view kNoShow = "Do not bet SHOW";
        d.body.emplace_back(kNoShow);
        d.bets.push_back(refusedBet(BetKind::Show, kNoShow));
    } else {
        d.body.push_back("Bet SHOW money on dogs " + label[2] + " & " + label[3]);
        d.bets.push_back(betOn(BetKind::Show, {dog(2), dog(3)}));
        named = 3;
        if (m3 < kExtraShowMargin && dogs >= 4) {
            d.body.push_back("Put SHOW money on dog " + label[4] + " at 5-1 odds or better");
            d.bets.push_back(betOn(BetKind::Show, {dog(4)}, "5-1"));
            named = 4;
        }
    }
    d.lists = {{race, named, false}};
    return d;
}

}  // namespace quendal::betting
