// The post-label table, label lists of ranks, and the dispatch from an
// analysis letter to its analysis.
#include "betting/analysis_common.h"

#include <algorithm>

#include "betting/report_text.h"
#include "common/numeric.h"

namespace quendal::betting {

namespace {

// Gives the analyses bounded access to the score table, the rank labels they share, and the
// dispatch from letters to analyses. decideRace makes one RaceInput for the race and passes it to
// analyse for each letter in turn with the same CarriedState, so a later letter sees what an
// earlier one left. Races, ranks and posts count from 1, and a dog number of 0 stands for no dog.
constexpr int kDailyDoubleRaces = 2;
constexpr int kPicSixRaces = 6;

}  // namespace

int raceDogs(const ScoreTable& table, int race) {
    // Lets a caller look past the last slot: a Daily Double asked for at slot 15 finds no dogs in
    // race 16 and is refused.
    if (race < 1 || race > kRaceSlots) return 0;
    return std::clamp<int>(table.dogCount[race], 0, kMaxDogs);
}

int analysedDogs(const RaceInput& in) {
    // A bound of 12 in a race of 8 dogs gives 8, and a negative bound gives 0.
    return std::clamp<int>(in.dogBound, 0, raceDogs(in.table, in.race));
}

int dogAt(const ScoreTable& table, int race, int rank) {
    if (race < 1 || race > kRaceSlots || rank < 1 || rank > kMaxDogs) return 0;
    return table.rankedDog[race][rank];
}

std::vector<int> sortedDogs(const ScoreTable& table, int race, int first, int last) {
    std::vector<int> dogs;
    // Ranks are clipped to the table, not to the race's dog count, so the caller must keep last
    // within the race. Posts 7, 2, 5 at ranks 1 to 3 come back as 2, 5, 7.
    for (int k = std::max(first, 1); k <= std::min(last, kMaxDogs); ++k)
        dogs.push_back(dogAt(table, race, k));
    std::sort(dogs.begin(), dogs.end());
    return dogs;
}

void fillPostLabels(CarriedState& carried, const ScoreTable& table, int race, int bound) {
    const int filled = std::min(raceDogs(table, race), bound);
    for (int k = 1; k <= kMaxDogs; ++k) {
        auto& label = carried.postLabels[static_cast<std::size_t>(k)];
        // For a slot out of range filled is at most 0, so rankedDog is not indexed with it and all
        // labels are emptied.
        label = k <= filled ? postLabel(table.rankedDog[race][k]) : std::string();
    }
}

std::string sortedLabels(const CarriedState& carried, int first, int last, char separator) {
    std::vector<std::string> labels;
    // Reads the carried labels and not the table, so fillPostLabels must have run for this race
    // first.
    for (int k = std::max(first, 1); k <= std::min(last, kMaxDogs); ++k)
        labels.push_back(carried.postLabels[static_cast<std::size_t>(k)]);
    return sortCombination(joinLabels(labels, separator));
}

int groupFromBestDog(CarriedState& carried, const ScoreTable& table, int race) {
    const int dogs = raceDogs(table, race);
    // Filled before the test for no dogs, so that an empty race also clears the labels of the race
    // before it.
    fillPostLabels(carried, table, race, dogs);
    if (dogs == 0) return 0;
    return extendContenders(table, race, 1, dogs);
}

std::string noDogsText(int race) {
    return "Do NOT bet -- no dogs in race #" + numberText(race) + ".";
}

Decision decisionFor(char letter, std::string_view title, const RaceInput& in) {
    Decision d;
    d.letter = letter;
    d.title = title;
    d.race = in.race;
    return d;
}

Bet refusedBet(BetKind kind, std::string_view text) {
    Bet bet;
    bet.kind = kind;
    bet.refusal = std::string(text);
    return bet;
}

std::optional<Decision> analyse(char letter, const RaceInput& in, CarriedState& carried) {
    switch (letter) {
        case 'A':
            return winPlaceShow(in, carried);
        case 'B':
            return dailyDouble(in, carried);
        case 'C':
            return exacta(in, carried);
        case 'D':
            return quinella(in, carried);
        case 'E':
            return trifecta(in, carried);
        case 'F':
            return picSix(in, carried);
        default:
            return std::nullopt;  // "G" and anything else run no analysis
    }
}

std::vector<Decision> decideRace(const ScoreTable& table, int race, std::string_view letters,
                                 CarriedState& carried) {
    std::vector<Decision> decisions;
    if (race < 1 || race > kRaceSlots) return decisions;
    // The count goes in unclamped; analysedDogs limits it when an analysis asks for its bound.
    const RaceInput in{table, race, table.dogCount[race]};
    for (const char letter : letters) {
        // Unknown letters add nothing, so a decision's position need not match its letter's. A
        // repeated letter runs again on the state its first run left.
        if (auto decision = analyse(letter, in, carried)) decisions.push_back(std::move(*decision));
    }
    return decisions;
}

int racesNeeded(char letter) {
    if (letter == 'B') return kDailyDoubleRaces;
    if (letter == 'F') return kPicSixRaces;
    return 1;
}

}  // namespace quendal::betting
