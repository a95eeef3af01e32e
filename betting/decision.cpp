// The names of the bet kinds and the ticket counts of combination bets.
#include "betting/decision.h"

#include <set>
#include <tuple>

namespace quendal::betting {

// Turns bet values into the texts and ticket counts that describe them. ticketCount asks
// isCombination first and then picks a formula by kind; a trifecta without a box goes to
// columnTickets, which lists the triples one by one. legList builds each leg's dogs with dogList.
// The functions work from their arguments alone and change nothing, so they can be called in any
// order.
std::string_view betKindName(BetKind kind) {
    switch (kind) {
        case BetKind::Win:
            return "win";
        case BetKind::Place:
            return "place";
        case BetKind::Show:
            return "show";
        case BetKind::DailyDouble:
            return "daily-double";
        case BetKind::Exacta:
            return "exacta";
        case BetKind::Quinella:
            return "quinella";
        case BetKind::Trifecta:
            return "trifecta";
        case BetKind::PicSix:
            return "pic-six";
    }
    return "";
}

// Defined by exclusion: a kind added to BetKind counts as a combination until it is named here,
// and ticketCount then gives 0 for it through its default case.
bool isCombination(BetKind kind) {
    return kind != BetKind::Win && kind != BetKind::Place && kind != BetKind::Show;
}

namespace {

// The distinct ordered triples of the columns with no dog twice.
long columnTickets(const std::vector<TrifectaColumn>& columns) {
    // The set merges triples that several columns share: 1 / 2 3 / 2 3 gives 1-2-3 and 1-3-2, and
    // a second column 1 / 2 / 3 adds nothing.
    std::set<std::tuple<int, int, int>> tickets;
    for (const TrifectaColumn& c : columns) {
        for (int a : c.first)
            for (int b : c.second)
                for (int d : c.third)
                    if (a != b && a != d && b != d) tickets.emplace(a, b, d);
    }
    return static_cast<long>(tickets.size());
}

}  // namespace

long ticketCount(const Bet& bet) {
    if (!bet.refusal.empty() || !isCombination(bet.kind)) return 0;
    const auto n = static_cast<long>(bet.dogs.size());
    switch (bet.kind) {
        case BetKind::Exacta:
            // A box of 4 dogs is 4 x 3 = 12 tickets. Without the box the dogs are one finishing
            // order, which counts only when it names exactly two.
            return bet.box ? n * (n - 1) : (n == 2 ? 1 : 0);
        case BetKind::Quinella:
            return n * (n - 1) / 2;
        case BetKind::Trifecta:
            return bet.box ? n * (n - 1) * (n - 2) : columnTickets(bet.columns);
        case BetKind::DailyDouble:
        case BetKind::PicSix: {
            // Without this test a bet with no legs would keep the starting product and count as 1
            // ticket. A leg without dogs makes the product 0.
            if (bet.legs.empty()) return 0;
            long product = 1;
            for (const Leg& leg : bet.legs) product *= static_cast<long>(leg.dogs.size());
            return product;
        }
        default:
            return 0;
    }
}

std::string dogList(const std::vector<int>& dogs) {
    std::string text;
    for (const int dog : dogs) {
        if (!text.empty()) text += ' ';
        text += std::to_string(dog);
    }
    return text;
}

std::string legList(const std::vector<Leg>& legs) {
    std::string text;
    for (const Leg& leg : legs) {
        if (!text.empty()) text += ';';
        text += std::to_string(leg.race) + ":" + dogList(leg.dogs);
    }
    return text;
}

}  // namespace quendal::betting
