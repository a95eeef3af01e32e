// Pic Six (the winners of six consecutive races): each race's contender
// group from its best dog, refused as soon as one is larger than four dogs,
// otherwise a line per race naming the dogs to cover, with separators.
#include <algorithm>
#include <string>
#include <vector>

#include "betting/analysis_common.h"
#include "common/numeric.h"

namespace quendal::betting {
namespace {

constexpr std::size_t kSeparatorIndent = 9;
constexpr int kLargestGroup = 4;
constexpr int kRacesInBet = 6;

}  // namespace

// A race of the six without dogs has no winner to pick: the bet is refused
// with a message naming that race, and the later races are not examined.
// The report has no contender list: on the printer it ends with the empty
// line after the body, on the screen the paging prompt follows the body.
// The carried contender count is the last group found (a refused group's
// size too; 0 for a race without dogs).
Decision picSix(const RaceInput& in, CarriedState& carried) {
    Decision d = decisionFor('F', "PIC SIX", in);
    std::vector<std::string> raceLines;
    Bet bet;
    bet.kind = BetKind::PicSix;
    std::string refusal;
    for (int i = 0; i < kRacesInBet && refusal.empty(); ++i) {
        const int race = in.race + i;
        const int n = groupFromBestDog(carried, in.table, race);
        carried.contenderCount = n;
        if (n == 0) {
            refusal = noDogsText(race);
        } else if (n > kLargestGroup) {
            refusal = kDoNotBetTooClose;
        } else {
            raceLines.push_back("Race " + postLabel(race) + "  " + sortedLabels(carried, 1, n, ' '));
            bet.legs.push_back({race, sortedDogs(in.table, race, 1, n)});
        }
    }
    d.contenderCount = carried.contenderCount;
    if (!refusal.empty()) {
        d.form = BodyForm::Wrapped;
        d.body = {refusal};
        d.bets = {refusedBet(BetKind::PicSix, refusal)};
        return d;
    }
    std::size_t longest = 0;
    for (const auto& line : raceLines) longest = std::max(longest, line.size());
    const std::string separator = std::string(kSeparatorIndent, ' ') + std::string(longest, '-');
    d.form = BodyForm::Lines;
    for (std::size_t i = 0; i < raceLines.size(); ++i) {
        if (i > 0) d.body.push_back(separator);
        d.body.push_back(raceLines[i]);
    }
    d.bets = {bet};
    return d;
}

}  // namespace quendal::betting
