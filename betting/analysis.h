// The wager analyses as functions from the score table and a race to a
// decision. Each reads the race's ranks and margins, and the state carried
// from the analyses before it, and updates that state as the analysis
// leaves it (post labels, contender count, the Daily Double's stored counts).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "betting/decision.h"
#include "betting/score_table.h"

namespace quendal::betting {

// Refusals shared by several analyses.
inline constexpr std::string_view kTooCloseToCall = "Too close to call";
inline constexpr std::string_view kDoNotBetTooClose = "Do NOT bet -- too close to call.";
// A race with fewer dogs than a bet has to name (Exacta, Quinella and
// Trifecta below their starting group, Win/Place/Show with no dog).
inline constexpr std::string_view kTooFewDogs = "Too few dogs in this race to bet";

// The race an analysis looks at: its slot and the bound on its ranks (the
// race's dog count, as the dispatch sets it).
struct RaceInput {
    const ScoreTable& table;
    int race = 0;
    int dogBound = 0;
};

Decision winPlaceShow(const RaceInput& in, CarriedState& carried);
Decision dailyDouble(const RaceInput& in, CarriedState& carried);
Decision exacta(const RaceInput& in, CarriedState& carried);
Decision quinella(const RaceInput& in, CarriedState& carried);
Decision trifecta(const RaceInput& in, CarriedState& carried);
Decision picSix(const RaceInput& in, CarriedState& carried);

// The analysis of a letter "A" .. "F"; nothing for any other letter.
std::optional<Decision> analyse(char letter, const RaceInput& in, CarriedState& carried);

// The decisions of a race's letters in their order, as the results run them
// (the bound on ranks is the race's dog count); letters other than A .. F run
// nothing.
std::vector<Decision> decideRace(const ScoreTable& table, int race, std::string_view letters,
                                 CarriedState& carried);

// The analysis letters in menu order, and the races each needs on file from
// its own (this race and the next slot for the Daily Double, six for the Pic Six).
inline constexpr std::string_view kAnalysisLetters = "ABCDEF";
int racesNeeded(char letter);

}  // namespace quendal::betting
