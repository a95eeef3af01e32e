// Writing a checked card as race files, and reading the card on file back
// as CSV with betting's own race file reader.
#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <system_error>

#include "betting/race_files.h"
#include "betting/score_table.h"
#include "cli/card_csv.h"
#include "cli/file_writing.h"
#include "cli/race_card.h"
#include "common/data_files.h"
#include "common/seq_fields.h"
#include "platform/cp437.h"
#include "platform/disks.h"

namespace quendal::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kListingHeader = "race,post,dog,score,scratched\n";
constexpr std::string_view kScratchedMark = "Y";
constexpr std::string_view kRunningMark = "N";
constexpr std::string_view kLineOfDamage = ", line ";
constexpr std::string_view kCannotRead = ": cannot be read";

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The race slot (0 for the index) that a file name stands for in any
// letter case, or -1.
int slotOfName(const std::string& name) {
    const std::string wanted = upper(name);
    if (wanted == betting::kRaceIndexName) return 0;
    for (int slot = 1; slot <= betting::kRaceSlots; ++slot)
        if (wanted == betting::raceFileName(slot)) return slot;
    return -1;
}

// Removes the race index in every letter case, then each race file that is
// not on the card, and the other-case twins of those that are: betting then
// sees no card at all until the new index lands.
bool clearOldCard(const Card& card, const fs::path& folder, std::string& problem) {
    std::vector<fs::path> doomed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const int slot = slotOfName(name);
        if (slot < 0) continue;
        const bool kept = slot > 0 && !card.races[static_cast<std::size_t>(slot)].empty() &&
                          name == betting::raceFileName(slot);
        if (!kept) doomed.push_back(it->path());
    }
    if (ec) {
        problem = folder.string() + ": " + ec.message();
        return false;
    }
    // The index goes first.
    std::stable_partition(doomed.begin(), doomed.end(),
                          [](const fs::path& p) { return slotOfName(p.filename().string()) == 0; });
    for (const fs::path& file : doomed)
        if (!removeFile(file, problem)) return false;
    return syncFolder(folder, problem);
}

}  // namespace

std::string raceFileBytes(const std::vector<CardDog>& dogs) {
    std::string bytes = std::to_string(dogs.size()) + std::string(kLineEnd);
    for (const CardDog& dog : dogs) {
        bytes += "\"" + dog.name + "\"," + std::to_string(dog.score) + std::string(kLineEnd);
    }
    return bytes;
}

std::string raceIndexBytes(const std::string& meeting) {
    return "\"" + meeting + "\"" + std::string(kLineEnd);
}

bool writeRaceCard(const Card& card, const fs::path& folder, std::string& problem) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        problem = folder.string() + ": " + ec.message();
        return false;
    }
    if (!clearOldCard(card, folder, problem)) return false;
    for (int slot = 1; slot <= kLastRace; ++slot) {
        const auto& dogs = card.races[static_cast<std::size_t>(slot)];
        if (dogs.empty()) continue;
        if (!replaceFile(folder / betting::raceFileName(slot), raceFileBytes(dogs), problem)) return false;
    }
    return replaceFile(folder / std::string(betting::kRaceIndexName), raceIndexBytes(card.meeting), problem);
}

namespace {

// Why a dog's name, as the race file holds it, would not come back the same
// through the listing and import-races; empty when it would.
std::string nameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty, which import-races refuses";
    const std::string shown = "the name \"" + cp437TextToUtf8(name) + "\"";
    // Bytes 0 to 31: the glyphs the listing shows for them are refused as a race file's control codes.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
        return shown + " holds a control code (shown as its glyph), which import-races refuses";
    if (name.find('"') != std::string_view::npos)
        return shown + " holds a double quote, which import-races refuses";
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(name.front()) || blank(name.back()))
        return shown + " begins or ends with a blank, which import-races removes";
    return {};
}

}  // namespace

RaceListing listRaceCard(const fs::path& folder) {
    RaceListing listing{std::string(kListingHeader), {}, {}};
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
            const std::string problem = nameProblem(table.dogName[slot][dog]);
            if (!problem.empty())
                listing.names.push_back(file.string() + ", race " + std::to_string(slot) + ", post " +
                                        std::to_string(dog) + ": " + problem);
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
