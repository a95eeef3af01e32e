// Trifecta (the first three in order): a contender group from the three best
// dogs, refused, boxed, or drawn as a block of one to three ticket columns
// that key the top dog (or the top two) into chosen finishing places.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "betting/analysis_common.h"
#include "betting/report_text.h"

namespace quendal::betting {
namespace {

constexpr int kStartCount = 3;
constexpr int kLargestGroup = 7;
constexpr int kLargestBox = 5;

// The top two close together (top margin up to this) ...
constexpr int kTopTwoCloseMargin = 5;
// ... and clear of the rest (second margin from this): a column keyed on each.
constexpr int kTopTwoClearMargin = 8;
// Up to this top margin, no dog stands clear: one box of the group.
constexpr int kBoxMargin = 7;
// A clear top dog is keyed into three places up to this top margin, into two
// up to the next, and into first place alone above it.
constexpr int kThreePlacesMargin = 10;
constexpr int kTwoPlacesMargin = 20;

enum Line : std::size_t { kFirst, kDashes, kSecond, kThird };

std::string dashesOf(const std::string& text) {
    return std::string(text.size(), '-');
}

std::string columns(const std::vector<std::string>& parts) {
    return joinLabels(parts, ' ');
}

// The post labels of rank 1 and ranks 3..n joined by blanks, sorted.
std::string allButSecond(const CarriedState& c, int n) {
    std::vector<std::string> labels{c.postLabels[1]};
    for (int k = 3; k <= n; ++k) labels.push_back(c.postLabels[static_cast<std::size_t>(k)]);
    return sortCombination(joinLabels(labels, ' '));
}

TrifectaColumn keyedAt(int place, int key, const std::vector<int>& rest) {
    TrifectaColumn column{rest, rest, rest};
    std::vector<int>* places[] = {&column.first, &column.second, &column.third};
    *places[place] = {key};
    return column;
}

}  // namespace

// A race with fewer than three dogs has no trifecta to bet on and is refused.
Decision trifecta(const RaceInput& in, CarriedState& carried) {
    Decision d = decisionFor('E', "TRIFECTA", in);
    const int race = in.race;
    const int dogs = analysedDogs(in);
    fillPostLabels(carried, in.table, race, dogs);
    carried.contenderCount = 0;
    d.form = BodyForm::Wrapped;
    d.lists = {{race, 0, false}};
    auto refuse = [&](std::string_view text) {
        d.body = {std::string(text)};
        d.bets = {refusedBet(BetKind::Trifecta, text)};
        return d;
    };
    if (dogs < kStartCount) return refuse(kTooFewDogs);

    const int n = extendContenders(in.table, race, kStartCount, dogs);
    if (n > kLargestGroup) return refuse(kTooCloseToCall);
    const int m1 = in.table.margin[race][1];
    const int m2 = in.table.margin[race][2];
    const auto& label = carried.postLabels;
    auto dog = [&](int rank) { return dogAt(in.table, race, rank); };

    Bet bet;
    bet.kind = BetKind::Trifecta;
    bet.dogs = sortedDogs(in.table, race, 1, n);
    std::array<std::string, 4> lines;
    if (m1 <= kTopTwoCloseMargin && m2 >= kTopTwoClearMargin) {
        const std::string r1 = sortedLabels(carried, 2, n, ' ');
        const std::string r2 = allButSecond(carried, n);
        const std::string t1 = centreWithin(label[1], static_cast<int>(r1.size()));
        const std::string t2 = centreWithin(label[2], static_cast<int>(r2.size()));
        lines[kFirst] = columns({t1, t2});
        lines[kDashes] = columns({dashesOf(r1), dashesOf(r2)});
        lines[kSecond] = columns({r1, r2});
        lines[kThird] = lines[kSecond];
        std::vector<int> rest2 = sortedDogs(in.table, race, 3, n);
        rest2.insert(std::upper_bound(rest2.begin(), rest2.end(), dog(1)), dog(1));
        bet.keys = {dog(1), dog(2)};
        bet.columns = {keyedAt(0, dog(1), sortedDogs(in.table, race, 2, n)), keyedAt(0, dog(2), rest2)};
    } else if (m1 <= kBoxMargin) {
        if (n > kLargestBox) return refuse(kTooCloseToCall);
        d.body = {sortedLabels(carried, 1, n, '-') + " BOX"};
        bet.box = true;
    } else {
        const std::string r = sortedLabels(carried, 2, n, ' ');
        const std::string t = centreWithin(label[1], static_cast<int>(r.size()));
        const std::string dash = dashesOf(r);
        const int places = m1 <= kThreePlacesMargin ? 3 : m1 <= kTwoPlacesMargin ? 2 : 1;
        std::array<std::vector<std::string>, 4> parts;
        for (int p = 0; p < places; ++p) {
            parts[kFirst].push_back(p == 0 ? t : r);
            parts[kSecond].push_back(p == 1 ? t : r);
            parts[kThird].push_back(p == 2 ? t : r);
            parts[kDashes].push_back(dash);
            bet.columns.push_back(keyedAt(p, dog(1), sortedDogs(in.table, race, 2, n)));
        }
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = columns(parts[i]);
        bet.keys = {dog(1)};
    }
    if (!bet.box) {
        d.form = BodyForm::Block;
        d.body.assign(lines.begin(), lines.end());
    }
    d.bets = {bet};
    d.contenderCount = n;
    d.lists = {{race, n, false}};
    carried.contenderCount = n;
    return d;
}

}  // namespace quendal::betting
