// What the wager analyses share: the dog counts they rely on, the post-label
// table, label lists of ranks, and the refusal of a race without dogs.
#pragma once

#include <string>
#include <vector>

#include "betting/analysis.h"

namespace quendal::betting {

// The number of dogs of a race, kept within 0..16; 0 for a slot outside 1..15.
int raceDogs(const ScoreTable& table, int race);

// The upper bound on ranks of the analysed race: dogBound, kept within the
// race's own dogs.
int analysedDogs(const RaceInput& in);

// The dog (post number) at a rank of a race.
int dogAt(const ScoreTable& table, int race, int rank);

// The dogs of ranks first..last, in ascending post order.
std::vector<int> sortedDogs(const ScoreTable& table, int race, int first, int last);

// Fills the post labels of ranks 1 to the race's dog count (never beyond
// `bound`) from rankedDog and empties every rank above. Labels left from an
// earlier race or analysis would name dogs that are not in this race.
void fillPostLabels(CarriedState& carried, const ScoreTable& table, int race, int bound);

// The post labels of ranks first..last joined by `separator`, sorted ascending.
std::string sortedLabels(const CarriedState& carried, int first, int last, char separator);

// Fills the post labels of the race and finds its contender group from its
// best dog, bounded by the race's dogs (Daily Double, Pic Six). A race
// without dogs has no group: 0.
int groupFromBestDog(CarriedState& carried, const ScoreTable& table, int race);

// The refusal of a race with no dogs: "Do NOT bet -- no dogs in race # 4.".
std::string noDogsText(int race);

// A decision with its frame's parts set and the body still to fill.
Decision decisionFor(char letter, std::string_view title, const RaceInput& in);

// A refused bet of the kind with the text the advice shows.
Bet refusedBet(BetKind kind, std::string_view text);

}  // namespace quendal::betting
