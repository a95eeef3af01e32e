// Daily Double (the winners of two consecutive races): each race's contender
// group from its best dog, refused when either is larger than four dogs,
// otherwise every pairing of a contender of the first race with one of the
// second; the report lists each race's contenders in its own section.
#include <array>
#include <string>

#include "betting/analysis_common.h"

namespace quendal::betting {
namespace {

constexpr int kLargestGroup = 4;
constexpr int kRacesInBet = 2;
constexpr std::size_t kLabelStep = 3;  // a label and its separator

}  // namespace

// A race of the pair without dogs has no winner to pick, so the bet is
// refused with a message naming that race. Under a refusal the race sections
// list no dogs: the bet names none, and counts stored by an earlier Daily
// Double would make the lists depend on what ran before. An accepted bet
// lists each race's stored count, which it has just set. The carried
// contender count is the second race's list count.
Decision dailyDouble(const RaceInput& in, CarriedState& carried) {
    Decision d = decisionFor('B', "DAILY DOUBLE", in);
    d.form = BodyForm::Wrapped;
    std::array<std::string, kRacesInBet> groups;
    Bet bet;
    bet.kind = BetKind::DailyDouble;
    std::string refusal;
    for (int i = 0; i < kRacesInBet && refusal.empty(); ++i) {
        const int race = in.race + i;
        const int n = groupFromBestDog(carried, in.table, race);
        if (n == 0) {
            refusal = noDogsText(race);
        } else if (n > kLargestGroup) {
            refusal = kDoNotBetTooClose;
        } else {
            groups[static_cast<std::size_t>(i)] = sortedLabels(carried, 1, n, ' ');
            carried.storedContenderCount[static_cast<std::size_t>(race)] = static_cast<std::int16_t>(n);
            bet.legs.push_back({race, sortedDogs(in.table, race, 1, n)});
        }
    }
    const bool refused = !refusal.empty();
    std::string body = refusal;
    if (!refused) {
        for (std::size_t a = 0; a + 1 < groups[0].size(); a += kLabelStep) {
            for (std::size_t b = 0; b + 1 < groups[1].size(); b += kLabelStep) {
                if (!body.empty()) body += "  ";
                body += groups[0].substr(a, 2) + "-" + groups[1].substr(b, 2);
            }
        }
    }
    d.body = {body};
    d.bets = {refused ? refusedBet(BetKind::DailyDouble, refusal) : bet};
    for (int race = in.race; race < in.race + kRacesInBet; ++race) {
        const int listed = refused ? 0 : carried.storedContenderCount[static_cast<std::size_t>(race)];
        d.lists.push_back({race, listed, true});
    }
    d.contenderCount = d.lists.back().count;
    carried.contenderCount = d.contenderCount;
    return d;
}

}  // namespace quendal::betting
