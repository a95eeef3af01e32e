// The ranked kennel list of a track: the ranking rule and the filing of a
// kennel at the place its rating earns.
#pragma once

#include <string>
#include <string_view>

#include "tracks/track_record.h"

namespace quendal::tracks {

// Entry a ranks above entry b: a higher rating, or the same rating and
// initials earlier in character-code order.
bool ranksAbove(const TrackData& track, int a, int b);

// Files a kennel (initials space-filled to 3, rating 0..1000) into entries
// 1 to 50: a kennel on the list moves to its new place, a new one enters at
// its place, pushing the last entry out when the list is full. What ends in
// the overflow entry 51 is not part of the list.
void placeKennel(TrackData& track, std::string_view initials, int rating);

// The 11 characters an entry shows: initials, two blanks, rating and "%",
// or blanks for an empty or zero-rated entry.
std::string kennelEntryText(const TrackData& track, int entry);

}  // namespace quendal::tracks
