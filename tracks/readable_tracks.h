// The readable text of a track database, from which make-track-rec and
// import-tracks build TRACK.REC, and which export-tracks writes. UTF-8 text,
// one statement a line; '#' starts a comment line; words are separated by
// blanks, a word holding blanks stands in double quotes:
//
//   track WON                    a new track and its initials (1 to 4 characters)
//   track WON slot 3             ... in slot 3 (without: the slot after the last track's)
//   track WON slot 3 signature 9 ... whose slot-map byte is 9, not the initials' signature
//   grade 1 AA                   grade position 1..9 and its code (up to 2 characters)
//   distance 1 "5/16" 30.45 550  distance 1..9: label (up to 5), record time in
//                                seconds (0 to 99, two decimals), length (0 to 4500)
//   kennel ABC 25.5              a kennel (1 to 3 characters) and its win percentage,
//   kennel XYZ 20,5              or its starts and wins
//   entry 7 ABC 25.5             kennel entry 7 as it stands, not ranked
//
// Letters are stored in capitals, as the tracks program stores what is typed.
// Numbers are written as they would be typed: digits and a point (a comma
// between starts and wins); "=N" is a stored number itself, also outside
// those ranges. Texts and numbers: see readable_track_words.h. Kennels are ranked
// as the kennel editor ranks them; entry lines put an entry in its place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/refusal.h"
#include "tracks/track_record.h"

namespace quendal::tracks {

// One track of a text: its data, its slot and its slot-map byte.
struct ReadableTrack {
    TrackData track;
    int slot = 0;
    std::uint8_t signature = 0;
};

// The tracks of a text, in order, or the refusal of its first fault: its
// line, the statement as the field ("distance"; none for a fault of the
// line itself), and what is wrong. The refusal's file is the caller's.
std::variant<std::vector<ReadableTrack>, Refusal> parseReadableTracks(std::string_view text);

// The bytes of a TRACK.REC holding the tracks in their slots: the header,
// then the blocks up to the last slot in use, free slots as an empty track's.
std::string buildTrackFile(const std::vector<ReadableTrack>& tracks);
// The tracks in slots 1, 2, ... (at most 50).
std::string buildTrackFile(const std::vector<TrackData>& tracks);

// The readable text of a TRACK.REC's bytes: every slot in use with every
// value it holds, so that building the text gives the file back (as
// canonicalTrackFile gives it).
std::string writeReadableTracks(std::string_view fileBytes);

// A TRACK.REC's bytes as the layout defines them: the slot map, and every
// slot in use up to the last, each block as its values encode it; free
// slots as an empty track's records, padding and unread bytes as blanks.
std::string canonicalTrackFile(std::string_view fileBytes);

}  // namespace quendal::tracks
