// Tonight's card: a spreadsheet's CSV read into races, checked whole, and
// written as the race files that betting reads; and the card on file read
// back as CSV.
//
// The scratch rule. A scratched dog keeps its post, so the posts of the
// others do not move and it still counts among the race's dogs (the dog
// count of its race file, and so the score multiplier when its race is the
// last one on file). It is written with the score kScratchedScore, and a
// running dog's score must lie from kLowestRunnerScore to kHighestRunnerScore.
// After any multiplier (at most 16) a scratched dog therefore ranks below
// every runner, by a margin no smaller than the widest closeness limit, so no
// contender group ever widens to it, and the scaled scores still fit 16 bits.
// The analyses name the top three dogs outright (the Trifecta), so a race
// with a scratched dog must keep at least kFewestRunnersWithScratch runners.
// Reading the card back, a score of kScratchedScore means scratched.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "betting/race_files.h"

namespace quendal::cli {

using betting::kScratchedScore;                   // betting/race_files.h: the advice marks such a dog too
inline constexpr int kHighestRunnerScore = 2047;  // 2047 x 16 = 32752 fits 16 bits
inline constexpr int kFewestRunnersWithScratch = 3;
int lowestRunnerScore();  // kScratchedScore plus the widest closeness limit

inline constexpr int kLastRace = 15;
inline constexpr int kMostPosts = 16;

struct CardDog {
    std::string name;  // code page 437
    int score = 0;     // as written to the race file
    bool scratched = false;
};

struct Card {
    // Races 1..15 (index 0 unused); an empty race is not on the card.
    std::array<std::vector<CardDog>, kLastRace + 1> races;
    std::string meeting;  // code page 437, the race index's text
};

struct CardReading {
    std::optional<Card> card;
    std::string error;                  // one line, when the card is refused
    std::vector<std::string> warnings;  // one line each
};

// Reads and checks a whole card. `label` names the file in messages; the
// meeting is the --meeting text when given, else `label`'s file name.
CardReading readRaceCard(std::string_view bytes, std::string_view label, double scale,
                         const std::optional<std::string>& meeting);

// The bytes of a race file and of the race index.
std::string raceFileBytes(const std::vector<CardDog>& dogs);
std::string raceIndexBytes(const std::string& meeting);

// Writes the card into `folder` (created when missing): the old race index
// and every race file not on the card are removed first, then each race
// file, then the race index, each through a temporary file and a rename.
bool writeRaceCard(const Card& card, const std::filesystem::path& folder, std::string& problem);

// The card on file in `folder` as CSV, "race,post,dog,score,scratched" and
// one row per dog, names in UTF-8. Read with betting's race file reader;
// nothing in the folder is changed. A damaged race file gives what betting
// reads of it, and one line in `damaged`: the file, the line and the field
// where the damage begins (or that the file cannot be read). A dog whose
// name would not import back the same (empty, with a control code or a
// double quote, or with blanks at its ends) gives one line in `names`: the
// file, the race, the post and what import-races would do.
struct RaceListing {
    std::string csv;
    std::vector<std::string> damaged;
    std::vector<std::string> names;
};
RaceListing listRaceCard(const std::filesystem::path& folder);

}  // namespace quendal::cli
