// The readable source of a track database, from which make-track-rec builds
// TRACK.REC. One statement a line; '#' starts a comment line; words are
// separated by blanks, a word holding blanks stands in double quotes:
//
//   track WON                    a new track and its initials (1 to 4 characters)
//   grade 1 AA                   grade position 1..9 and its code (up to 2 characters)
//   distance 1 "5/16" 30.45 550  distance 1..9: label (up to 5), record time in
//                                seconds (0 to 99, two decimals), length (0 to 4500)
//   kennel ABC 25.5              a kennel (1 to 3 characters) and its win percentage,
//   kennel XYZ 20,5              or its starts and wins
//
// Letters are stored in capitals, as the tracks program stores what is typed.
// Numbers are written as they would be typed: digits and a point (a comma
// between starts and wins). Kennels are ranked as the kennel editor ranks them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tracks/track_record.h"

namespace quendal::tracks {

// The tracks of a source, in order; every fault found is added to errors as
// "line N: what is wrong".
std::vector<TrackData> parseReadableTracks(std::string_view text, std::vector<std::string>& errors);

// The bytes of a TRACK.REC holding the tracks in slots 1, 2, ... (at most 50).
std::string buildTrackFile(const std::vector<TrackData>& tracks);

}  // namespace quendal::tracks
