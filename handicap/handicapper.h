// The handicap of a card: a form, the track database, a factor file and the
// post history in, tonight's card (betting's race files as values), the
// explanation of every score and the warnings out. Nothing here touches a
// file, so a back-test can handicap many meetings in memory; the command
// (cli/handicap_command.cpp) reads the files and writes the card.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "betting/race_card.h"
#include "common/refusal.h"
#include "factors/factor_record.h"
#include "handicap/explanation.h"
#include "handicap/form.h"
#include "handicap/post_history.h"
#include "handicap/track_table.h"

namespace quendal::handicap {

struct HandicapSettings {
    // Tonight's track and distance for the races whose rows leave them empty.
    std::optional<std::string> track, distance;
    // The race index's text (UTF-8); else the form label's file name.
    std::optional<std::string> meeting;
};

struct HandicapResult {
    betting::Card card;
    Explanation explanation;
    // One line each, "FILE, line N, FIELD: MESSAGE" as describe() writes them.
    std::vector<std::string> warnings;
};

// Refuses a race whose track is not given or not in the track database, and
// a meeting text that a race file cannot hold; everything else that the
// track database does not know gives a warning and ratings of 50.
std::variant<HandicapResult, Refusal> handicapCard(const Form& form, const TrackTable& tracks,
                                                   const factors::FactorFile& factorFile,
                                                   const PostHistory& postHistory,
                                                   const HandicapSettings& settings = {});

}  // namespace quendal::handicap
