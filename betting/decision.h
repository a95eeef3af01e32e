// What a wager analysis decides for one race, as a value: the bets (which
// dogs, keyed, boxed or in columns, at what odds, or the refusal), the lines
// of its report body, the contender lists that follow the body, and the
// contender count it leaves. The report frame writes a decision to screen and
// printer; the advice export writes the same decision for other tools.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "betting/score_table.h"

namespace quendal::betting {

// The state the analyses carry from one analysis and race to the next.
struct CarriedState {
    // The contender count the last analysis left.
    int contenderCount = 0;
    // Post labels by rank 1..16, as the last analysis filled them.
    std::array<std::string, kMaxDogs + 1> postLabels{};
    // The Daily Double's stored contender count per slot 1..15: set for a race
    // whose group it accepts, read by its race sections.
    std::array<std::int16_t, kRaceSlots + 1> storedContenderCount{};
};

enum class BetKind { Win, Place, Show, DailyDouble, Exacta, Quinella, Trifecta, PicSix };

// One column of a trifecta diagram: the dogs for first, second and third place.
struct TrifectaColumn {
    std::vector<int> first, second, third;
    friend bool operator==(const TrifectaColumn&, const TrifectaColumn&) = default;
};

// The dogs of one race of a Daily Double or Pic Six.
struct Leg {
    int race = 0;
    std::vector<int> dogs;
    friend bool operator==(const Leg&, const Leg&) = default;
};

struct Bet {
    BetKind kind = BetKind::Win;
    // The dogs the bet names, by post, in the order the advice writes them
    // (an exacta without a box: the finishing order). Empty for Daily Double
    // and Pic Six, whose dogs stand in their legs.
    std::vector<int> dogs;
    // Dogs keyed into a place: the first dog of a straight exacta, the dog or
    // dogs a trifecta diagram is keyed on.
    std::vector<int> keys;
    // Every order of the dogs (an exacta, quinella or trifecta box).
    bool box = false;
    std::vector<TrifectaColumn> columns;  // trifecta diagrams
    std::vector<Leg> legs;                // Daily Double, Pic Six
    // The least odds worth taking (Win), or the odds the extra show bet asks for.
    std::string odds;
    // Not empty when the analysis refuses this bet: what the advice says instead.
    std::string refusal;
    friend bool operator==(const Bet&, const Bet&) = default;
};

// How the report body is written.
enum class BodyForm {
    Lines,    // each line centred on its own, on successive rows
    Wrapped,  // one text of items separated by two blanks, broken into lines
    Block,    // four block lines written as five rows: 1, 2, 3, 2, 4
};

// A contender list after the body: the first `count` ranked dogs of `race`,
// headed by the race's "Race #" line when `headed` (the Daily Double's sections).
struct ContenderList {
    int race = 0;
    int count = 0;
    bool headed = false;
    friend bool operator==(const ContenderList&, const ContenderList&) = default;
};

struct Decision {
    char letter = 0;  // "A" .. "F"
    std::string_view title;
    int race = 0;
    BodyForm form = BodyForm::Wrapped;
    // Lines: the lines; Wrapped: the one text; Block: the four block lines.
    std::vector<std::string> body;
    // The screen row the body leaves `row` on, when fixed (Win/Place/Show
    // keeps its contender list on row 14); 0 when the body's last row.
    int lastBodyRow = 0;
    std::vector<ContenderList> lists;
    std::vector<Bet> bets;
    // The contender count the analysis leaves behind.
    int contenderCount = 0;
};

// The bet kinds as the advice names them: "win", "daily-double", ...
std::string_view betKindName(BetKind kind);

// Dogs joined by blanks: "3 5 7".
std::string dogList(const std::vector<int>& dogs);
// Legs as race:dogs, separated by ";": "1:3 5;2:1 4".
std::string legList(const std::vector<Leg>& legs);

// Whether a bet is a combination (a ticket names more than one dog's place):
// Daily Double, Exacta, Quinella, Trifecta, Pic Six.
bool isCombination(BetKind kind);

// The distinct tickets a combination bet stands for (0 for a refusal): an
// exacta box of n is n(n-1), a quinella of n n(n-1)/2, a trifecta box
// n(n-1)(n-2), trifecta columns the distinct ordered triples they name with
// no dog twice, a Daily Double a x b, a Pic Six the product of its races.
long ticketCount(const Bet& bet);

}  // namespace quendal::betting
