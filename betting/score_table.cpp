// The score table's operations: ranking each race's dogs by score, scaling
// the scores by the common multiplier, the margins between neighbouring
// ranks, and the widening of contender groups by the closeness limits.
#include "betting/score_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace quendal::betting {

namespace {

constexpr std::array<std::int16_t, 6> kClosenessLimits{10, 6, 5, 5, 3, 0};

// Whole-number fields are 16 bits: results beyond the range stop at its ends.
std::int16_t saturate(long value) {
    return static_cast<std::int16_t>(std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// A dog count as the table is allowed to hold it.
int dogsOf(const ScoreTable& table, int slot) {
    return std::clamp<int>(table.dogCount[slot], 0, kMaxDogs);
}

void rankRace(ScoreTable& table, int slot) {
    const int n = dogsOf(table, slot);
    auto& ranked = table.rankedDog[slot];
    const auto& score = table.score[slot];
    for (int k = 1; k <= n; ++k) ranked[k] = static_cast<std::int16_t>(k);
    // Highest score first; equal scores keep their file order.
    std::stable_sort(ranked.begin() + 1, ranked.begin() + 1 + n,
                     [&score](std::int16_t a, std::int16_t b) { return score[a] > score[b]; });
}

void scaleRace(ScoreTable& table, int slot) {
    const int n = dogsOf(table, slot);
    for (int i = 1; i <= n; ++i) {
        table.score[slot][i] = saturate(static_cast<long>(table.score[slot][i]) * table.scoreMultiplier);
    }
}

void marginsOfRace(ScoreTable& table, int slot) {
    const int n = dogsOf(table, slot);
    const auto& ranked = table.rankedDog[slot];
    const auto& score = table.score[slot];
    // Differences are taken in wide integers: two saturated scores can lie
    // further apart than 16 bits hold (32767 - -32768), so the margin stops at 32767.
    for (int k = 1; k < n; ++k) {
        table.margin[slot][k] = saturate(static_cast<long>(score[ranked[k]]) - score[ranked[k + 1]]);
    }
    if (n > 0) table.margin[slot][n] = score[ranked[n]];
}

}  // namespace

std::int16_t closenessLimit(int step) {
    if (step < 1 || step > static_cast<int>(kClosenessLimits.size())) return 0;
    return kClosenessLimits[static_cast<std::size_t>(step - 1)];
}

std::string raceFileName(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "BET%03d.DAT", std::clamp(slot, 0, 999));
    return name;
}

void rankScores(ScoreTable& table) {
    for (int s = 1; s <= kRaceSlots; ++s) {
        if (table.onFile[s]) rankRace(table, s);
    }
    table.scoreMultiplier = 0;
    for (int s = kRaceSlots; s >= 1; --s) {
        if (table.onFile[s]) {
            table.scoreMultiplier = static_cast<std::int16_t>(dogsOf(table, s));
            break;
        }
    }
    for (int s = 1; s <= kRaceSlots; ++s) {
        if (!table.onFile[s]) continue;
        scaleRace(table, s);
        marginsOfRace(table, s);
    }
}

int extendContenders(const ScoreTable& table, int race, int count, int bound) {
    if (race < 1 || race > kRaceSlots) return count;
    // The group never grows past the table's last rank, whatever the bound.
    bound = std::min(bound, kMaxDogs);
    for (int step = 1; count >= 1 && count < bound; ++step) {
        if (table.margin[race][count] >= closenessLimit(step)) break;
        ++count;
    }
    return count;
}

}  // namespace quendal::betting
