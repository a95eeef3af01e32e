// The race files filed for betting: the race index "BET000.DAT", whose
// first field is a free text shown to the user, and one race file per slot
// 1..15 holding a dog count and then a name and a score per dog.
#pragma once

#include <filesystem>
#include <string>

#include "betting/score_table.h"
#include "common/module.h"
#include "common/seq_fields.h"

namespace quendal::betting {

inline constexpr std::string_view kRaceIndexName = "BET000.DAT";

// The index text: the first field of the race index file (empty when the
// file cannot be read).
std::string readIndexText(const std::filesystem::path& file);

// Reads one race from its fields into the slot's row of the table (count,
// names, scores; onFile is the caller's). The row is cleared first.
//
// Files outside the format give a defined race that names only dogs the file
// holds: the count is rounded (halves to even) and kept within 0..16, so a
// count above 16 keeps the first 16 dogs and a negative one gives no dogs; a
// file that ends before its announced dogs keeps only the dogs whose name and
// score fields are both there, and the count is lowered to match; scores
// beyond the 16-bit range stop at its ends.
void readRace(SequentialFieldReader& reader, ScoreTable& table, int slot);

// For slots 1..15: probes the race file on the data drive, sets onFile and
// reads the race of every file that is present.
void loadRaceFiles(const Module& module, ScoreTable& table);

}  // namespace quendal::betting
