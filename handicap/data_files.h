// TRACK.REC and FACTOR.VAL as the handicap and the back-test read them:
// through the tracks and factors programs' own readers, as far as their
// layouts go (bytes past the layout, which the programs keep, are not
// read), and only when the name is a regular file (a FIFO or a device
// would be waited on).
#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "common/refusal.h"
#include "handicap/track_table.h"

namespace quendal::handicap {

// The tracks of TRACK.REC; a refusal naming the file when it is missing,
// not a regular file, or cannot be read.
std::variant<TrackTable, Refusal> readTrackTable(const std::filesystem::path& file);

// FACTOR.VAL's bytes, as far as a count record reaches; refused likewise.
std::variant<std::string, Refusal> readFactorVal(const std::filesystem::path& file);

}  // namespace quendal::handicap
