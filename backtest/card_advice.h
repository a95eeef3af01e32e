// The advice of a card held in memory: the score table that betting and
// `quendal advice` read from the race files, built from the very bytes the
// race-file writer would put in them, ranked the same way, and the same
// analyses run race by race with the state they carry. A replay of a
// season thus gets the advice of each handicapped card without writing it.
#pragma once

#include <string_view>
#include <vector>

#include "betting/advice_collect.h"
#include "betting/race_card.h"

namespace quendal::backtest {

// Per race of the card, in race order: its dogs (post, name, score, rank)
// and the decision of each analysis. `letters` are analysis letters A to F
// (checked by the caller); each race runs those that betting's menu accepts
// for it (a Daily Double or Pic Six only where its following races are on
// the card), all of them when `letters` is empty, as `quendal advice` does.
std::vector<betting::AdviceRace> adviceOfCard(const betting::Card& card, std::string_view letters);

// The races of the card with their ranked dogs alone (no analyses run).
std::vector<betting::AdviceRace> rankedRaces(const betting::Card& card);

// The post of the race's top-ranked dog (0 when the race has none).
int topDog(const betting::AdviceRace& race);

}  // namespace quendal::backtest
