// A card as the race files hold it, and the one writer of those files:
// import-races and the handicapping step both write tonight's races
// through writeRaceCard.
//
// The scratch rule. A scratched dog keeps its post, so the posts of the
// others do not move and it still counts among the race's dogs (the dog
// count of its race file, and so the score multiplier when its race is the
// last one on file). It is written with the score kScratchedScore, and a
// running dog's score must lie from lowestRunnerScore() to kHighestRunnerScore.
// After any multiplier (at most 16) a scratched dog therefore ranks below
// every runner, by a margin no smaller than the widest closeness limit, so no
// contender group ever widens to it, and the scaled scores still fit 16 bits.
// The analyses name the top three dogs outright (the Trifecta), so a race
// with a scratched dog must keep at least kFewestRunnersWithScratch runners.
// Reading the card back, a score of kScratchedScore means scratched.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "betting/card_lock.h"
#include "betting/race_files.h"
#include "common/refusal.h"

namespace quendal::betting {

// kScratchedScore itself is race_files.h's: the advice marks such a dog too.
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

// A text for a race file field (a dog's name, the meeting's text), from
// the UTF-8 of a card or form: code page 437, not empty, no double quote, no
// byte the race file reader would take as a control code, at most 255
// characters. nullopt with the reason (quoting the text) otherwise;
// `source` names the file in the hint of a text that is not UTF-8 ("card",
// "form").
std::optional<std::string> raceFileField(std::string_view utf8, std::string_view source, std::string& why);

// A scratch mark as a card or form writes it: Y, yes, true, 1 or S for a
// scratched dog; N, no, false, 0 or empty for a runner (any letter case,
// blanks aside); nullopt for anything else.
std::optional<bool> scratchMark(std::string_view text);
// What a refusal of a text that scratchMark does not take says after the text.
inline constexpr std::string_view kNotAScratchMark =
    " is not a scratch mark (Y, yes, true, 1 or S; N, no, false, 0 or empty)";

// The race index's text: `meeting` (the --meeting option) when given, else
// the file name of `label`, checked as raceFileField checks; else why not,
// as a refusal of --meeting or of the file's name.
std::variant<std::string, Refusal> raceIndexText(const std::optional<std::string>& meeting,
                                                 std::string_view label, std::string_view source);

// The bytes of a race file and of the race index.
std::string raceFileBytes(const std::vector<CardDog>& dogs);
std::string raceIndexBytes(const std::string& meeting);

// Writes the card into `folder` (created when missing) in place of the card
// there, whole (betting/card_lock.h): under the card lock, taken here for
// the run (a second writer waits kLockPatience, then gets kCardInUse and
// changes nothing). False with the reason in `problem` when the card could
// not be replaced: before the new card is decided the old one is then as it
// was, and the reason says so; after, the next program that reads the card
// completes it.
bool writeRaceCard(const Card& card, const std::filesystem::path& folder, std::string& problem);

// The same under a lock that the caller holds (for a run that reads the
// card, works, then writes it: nobody else can change it in between).
bool writeRaceCard(const Card& card, const CardLock& lock, std::string& problem);

// The steps of a replacement, for tests that stop one at each of them.
enum class CardStep {
    TemporaryWritten,  // one new file under its temporary name, synced
    JournalWritten,    // the journal under its temporary name, synced
    JournalComplete,   // the journal in place, the folder synced: the new card is decided
    Moved,             // one removal or move of the journal made
    MovesSynced,       // the folder synced after the moves
    JournalRemoved,    // the journal removed, the folder synced
};
// Called after each step of every replacement. A hook that throws stops the
// run there, as a kill would; one that returns false makes the step fail,
// as a full disk or an I/O error would.
void setCardStepHook(std::function<bool(CardStep)> hook);

}  // namespace quendal::betting
