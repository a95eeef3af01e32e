// The score table: the races filed for betting, their dogs ranked by score,
// the scaled scores and the margins between neighbouring ranks; and the
// widening of contender groups by the closeness limits.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quendal::betting {

inline constexpr int kRaceSlots = 15;
inline constexpr int kMaxDogs = 16;

struct ScoreTable {
    // Indexed by slot 1..15 (index 0 unused); dogs and ranks 1..16 (index 0
    // unused: the Daily Double's stored contender counts are carried by the
    // analyses, so the table stays as ranking left it).
    std::array<bool, kRaceSlots + 1> onFile{};
    std::array<std::int16_t, kRaceSlots + 1> dogCount{};
    std::array<std::array<std::string, kMaxDogs + 1>, kRaceSlots + 1> dogName{};
    std::array<std::array<std::int16_t, kMaxDogs + 1>, kRaceSlots + 1> score{};
    std::array<std::array<std::int16_t, kMaxDogs + 1>, kRaceSlots + 1> rankedDog{};
    std::array<std::array<std::int16_t, kMaxDogs + 1>, kRaceSlots + 1> margin{};
    std::int16_t scoreMultiplier = 0;
};

// Closeness limits for widening steps 1..6; steps beyond 6 read as 0.
std::int16_t closenessLimit(int step);

// Race file name of a slot: "BET007.DAT".
std::string raceFileName(int slot);

// Ranks, scales and computes margins for every slot on file.
void rankScores(ScoreTable& table);

// Widens a contender group of `count` top dogs of `race` while the margin
// below its last dog is under the next closeness limit, never beyond `bound`.
int extendContenders(const ScoreTable& table, int race, int count, int bound);

}  // namespace quendal::betting
