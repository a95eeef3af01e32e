// Reading the card on file back as CSV with betting's own race file reader.
#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <system_error>

#include "betting/race_files.h"
#include "betting/score_table.h"
#include "cli/race_card.h"
#include "common/csv_table.h"
#include "common/data_files.h"
#include "common/file_writing.h"
#include "common/seq_fields.h"
#include "platform/cp437.h"
#include "platform/disks.h"

namespace quendal::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kListingHeader = "race,post,dog,score,scratched\n";
constexpr std::string_view kScratchedMark = "Y";
constexpr std::string_view kRunningMark = "N";
constexpr std::string_view kLineOfDamage = ", line ";
constexpr std::string_view kCannotRead = ": cannot be read";

}  // namespace

RaceListing listRaceCard(const fs::path& folder) {
    RaceListing listing{std::string(kListingHeader), {}};
    std::string& out = listing.csv;
    const Disks disks(folder);
    // On the heap: clang 14 crashes constant-evaluating a local table's initialiser.
    const auto owned = std::make_unique<betting::ScoreTable>();
    betting::ScoreTable& table = *owned;
    for (int slot = 1; slot <= betting::kRaceSlots; ++slot) {
        const fs::path file = disks.resolve(betting::raceFileName(slot));
        const auto length = fileLength(file);
        if (!length || *length == 0) continue;
        SequentialFieldReader reader(file);
        const std::optional<betting::RaceDamage> damage = betting::readRace(reader, table, slot);
        if (reader.failed()) {
            listing.damaged.push_back(file.string() + std::string(kCannotRead));
        } else if (damage) {
            const auto bytes = readSmallFile(file, std::numeric_limits<std::uintmax_t>::max());
            listing.damaged.push_back(
                file.string() + std::string(kLineOfDamage) +
                std::to_string(betting::lineOfField(bytes.value_or(""), damage->field)) + ", " +
                damage->fieldName + ": " + damage->problem);
        }
        for (int dog = 1; dog <= table.dogCount[slot]; ++dog) {
            const int score = table.score[slot][dog];
            const bool scratched = score == kScratchedScore;
            out += std::to_string(slot) + "," + std::to_string(dog) + "," +
                   csvField(cp437TextToUtf8(table.dogName[slot][dog])) + "," +
                   (scratched ? std::string() : std::to_string(score)) + "," +
                   std::string(scratched ? kScratchedMark : kRunningMark) + "\n";
        }
    }
    return listing;
}

}  // namespace quendal::cli
