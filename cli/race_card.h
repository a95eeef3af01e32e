// Tonight's card: a spreadsheet's CSV read into races and checked whole;
// and the card on file read back as CSV.
//
// (The card itself, the scratch rule and the writer are betting's:
// betting/race_card.h.)
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "betting/race_card.h"

namespace quendal::cli {

using betting::Card;
using betting::CardDog;
using betting::kFewestRunnersWithScratch;
using betting::kHighestRunnerScore;
using betting::kLastRace;
using betting::kMostPosts;
using betting::kScratchedScore;
using betting::lowestRunnerScore;
using betting::raceFileBytes;
using betting::raceIndexBytes;
using betting::writeRaceCard;

struct CardReading {
    std::optional<Card> card;
    std::optional<Refusal> refusal;     // why the card is refused
    std::vector<std::string> warnings;  // one line each
};

// Reads and checks a whole card. `label` names the file in messages; the
// meeting is the --meeting text when given, else `label`'s file name.
CardReading readRaceCard(std::string_view bytes, std::string_view label, double scale,
                         const std::optional<std::string>& meeting);

// The card on file in `folder` as CSV, "race,post,dog,score,scratched" and
// one row per dog, names in UTF-8. Read with betting's race file reader;
// nothing in the folder is changed. A damaged race file gives what betting
// reads of it, and one line in `damaged`: the file, the line and the field
// where the damage begins (or why the file cannot be read). A dog whose
// name would not import back the same (empty, with a control code or a
// double quote, or with blanks at its ends) gives one line in `names`: the
// file, the race, the post and what import-races would do. When the card
// cannot be read at all (in use by another program for longer than the
// lock's patience, or a stopped replacement that cannot be completed), the
// csv is empty and `error` says why.
struct RaceListing {
    std::string csv;
    std::vector<std::string> damaged;
    std::vector<std::string> names;
    std::string error;
};
RaceListing listRaceCard(const std::filesystem::path& folder);

}  // namespace quendal::cli
