// What the wager analyses share: the post-label table, the dog counts they
// rely on, label lists of ranks, and the texts of their refusals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "betting/betting_run.h"

namespace quendal::betting {

inline constexpr std::string_view kTooCloseToCall = "Too close to call";
inline constexpr std::string_view kDoNotBetTooClose = "Do NOT bet -- too close to call.";
// A race with fewer dogs than a bet has to name (Exacta, Quinella and
// Trifecta below their starting group, Win/Place/Show with no dog).
inline constexpr std::string_view kTooFewDogs = "Too few dogs in this race to bet";
// Daily Double and Pic Six, when one of their races has no dogs.
inline constexpr std::string_view kNoDogsInRace = "Do NOT bet -- no dogs in race #";

// The number of dogs of a race, kept within 0..16; 0 for a slot outside 1..15.
int raceDogs(const BettingRun& run, int race);

// The upper bound on ranks for an analysis of currentRace: dogBound, kept
// within the race's own dogs.
int analysedDogs(const BettingRun& run);

// Fills the post labels of ranks 1 to the race's dog count (never beyond
// `bound`) from rankedDog and empties every rank above. Labels left from an
// earlier race or analysis would name dogs that are not in this race.
void fillPostLabels(BettingRun& run, int race, int bound);

// The post labels of ranks first..last joined by `separator`, sorted ascending.
std::string sortedLabels(const BettingRun& run, int first, int last, char separator);

// Fills the post labels of the race and finds its contender group from its
// best dog, bounded by the race's dogs (Daily Double, Pic Six). A race
// without dogs has no group: 0.
int groupFromBestDog(BettingRun& run, int race);

// The refusal of a race with no dogs: "Do NOT bet -- no dogs in race # 4.".
std::string noDogsText(int race);

// The bets of the analyses as texts, worked out without writing a report
// (each fills the post labels and sets contenderCount as its analysis does).
// The Trifecta's block, when it has one, goes into run.reportLines and its
// body text then is empty; the Pic Six gives its eleven lines, or the refusal
// alone.
std::string exactaBody(BettingRun& run);
std::string quinellaBody(BettingRun& run);
std::string trifectaBody(BettingRun& run);
std::string dailyDoubleBody(BettingRun& run);
std::vector<std::string> picSixBody(BettingRun& run);

// The analyses the driver dispatches to (A .. F).
void winPlaceShow(BettingRun& run);
void dailyDouble(BettingRun& run);
void exacta(BettingRun& run);
void quinella(BettingRun& run);
void trifecta(BettingRun& run);
void picSix(BettingRun& run);

}  // namespace quendal::betting
