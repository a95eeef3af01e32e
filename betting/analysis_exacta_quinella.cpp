// Exacta (the first two in order) and Quinella (the first two in either
// order): a contender group from the two best dogs, refused when too large,
// otherwise straight pairs keyed on a clear top dog or boxed combinations.
#include <algorithm>
#include <string>

#include "betting/analysis_common.h"
#include "betting/report_text.h"

namespace quendal::betting {
namespace {

constexpr int kStartCount = 2;
constexpr int kExactaLargestGroup = 5;
constexpr int kQuinellaLargestGroup = 4;

// Exacta: above this top margin the top dog stands clear and leads every pair.
constexpr int kExactaClearMargin = 7;
// Exacta and Quinella: above this top margin the pairs are straight, not boxed.
constexpr int kStraightMargin = 10;
// Exacta with no clear top dog: from this second margin the top two stand
// clear of the rest, and the pairs are the top two's.
constexpr int kTopTwoClearMargin = 8;

std::string pair(const CarriedState& c, int a, int b) {
    return c.postLabels[static_cast<std::size_t>(a)] + "-" + c.postLabels[static_cast<std::size_t>(b)];
}

std::string sortedPair(const CarriedState& c, int a, int b) {
    return sortCombination(pair(c, a, b));
}

std::string boxOfGroup(const CarriedState& c, int n) {
    return sortedLabels(c, 1, n, '-') + " BOX";
}

Bet pairBet(BetKind kind, std::vector<int> dogs, bool box) {
    Bet bet;
    bet.kind = kind;
    bet.dogs = std::move(dogs);
    bet.box = box;
    return bet;
}

std::vector<int> sortedPairOf(int a, int b) {
    return {std::min(a, b), std::max(a, b)};
}

// Fills the labels and finds the group from the two best dogs. Returns the
// group size, or 0 with the refusal in the decision. A race with fewer than
// two dogs has no pair to bet on and is refused.
int findGroup(const RaceInput& in, CarriedState& carried, int largest, BetKind kind, Decision& d) {
    const int dogs = analysedDogs(in);
    fillPostLabels(carried, in.table, in.race, dogs);
    d.form = BodyForm::Wrapped;
    d.contenderCount = 0;
    std::string_view refusal;
    int n = 0;
    if (dogs < kStartCount) {
        refusal = kTooFewDogs;
    } else {
        n = extendContenders(in.table, in.race, kStartCount, dogs);
        if (n > largest) refusal = kTooCloseToCall;
    }
    if (!refusal.empty()) {
        d.body = {std::string(refusal)};
        d.bets = {refusedBet(kind, refusal)};
        n = 0;
    }
    d.contenderCount = n;
    d.lists = {{in.race, n, false}};
    carried.contenderCount = n;
    return n;
}

}  // namespace

// What follows each pair of a line of pairs: the box mark when they are boxed.
constexpr std::string_view kBoxedSuffix = " BOX  ";
constexpr std::string_view kPlainSuffix = "  ";

Decision exacta(const RaceInput& in, CarriedState& carried) {
    Decision d = decisionFor('C', "EXACTA", in);
    const int n = findGroup(in, carried, kExactaLargestGroup, BetKind::Exacta, d);
    if (n == 0) return d;
    const auto& margin = in.table.margin[in.race];
    const int m1 = margin[1];
    const int m2 = margin[2];
    auto dog = [&](int rank) { return dogAt(in.table, in.race, rank); };
    std::string body;
    if (m1 > kExactaClearMargin) {
        // Top dog first, not sorted; boxed while it is not far clear.
        const bool boxed = m1 <= kStraightMargin;
        const std::string_view suffix = boxed ? kBoxedSuffix : kPlainSuffix;
        for (int j = 2; j <= n; ++j) {
            body += pair(carried, 1, j) + std::string(suffix);
            Bet bet = pairBet(BetKind::Exacta, {dog(1), dog(j)}, boxed);
            if (!boxed) bet.keys = {dog(1)};
            d.bets.push_back(bet);
        }
    } else if (m2 < kTopTwoClearMargin) {
        body = boxOfGroup(carried, n);
        d.bets.push_back(pairBet(BetKind::Exacta, sortedDogs(in.table, in.race, 1, n), true));
    } else {
        for (int a : {1, 2}) {
            for (int j = a + 1; j <= n; ++j) {
                body += sortedPair(carried, a, j) + std::string(kBoxedSuffix);
                d.bets.push_back(pairBet(BetKind::Exacta, sortedPairOf(dog(a), dog(j)), true));
            }
        }
    }
    d.body = {body};
    return d;
}

Decision quinella(const RaceInput& in, CarriedState& carried) {
    Decision d = decisionFor('D', "QUINELLA", in);
    const int n = findGroup(in, carried, kQuinellaLargestGroup, BetKind::Quinella, d);
    if (n == 0) return d;
    auto dog = [&](int rank) { return dogAt(in.table, in.race, rank); };
    std::string body;
    if (in.table.margin[in.race][1] > kStraightMargin) {
        for (int j = 2; j <= n; ++j) {
            body += sortedPair(carried, 1, j) + std::string(kPlainSuffix);
            d.bets.push_back(pairBet(BetKind::Quinella, sortedPairOf(dog(1), dog(j)), false));
        }
    } else {
        body = boxOfGroup(carried, n);
        d.bets.push_back(pairBet(BetKind::Quinella, sortedDogs(in.table, in.race, 1, n), true));
    }
    d.body = {body};
    return d;
}

}  // namespace quendal::betting
