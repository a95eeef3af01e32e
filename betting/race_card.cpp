// Writing a card as race files: each race file, then the race index last,
// through the durable whole-file writer.
#include "betting/race_card.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "betting/race_files.h"
#include "betting/score_table.h"
#include "common/file_writing.h"

namespace quendal::betting {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEnd = "\r\n";

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The race slot (0 for the index) that a file name stands for in any
// letter case, or -1.
int slotOfName(const std::string& name) {
    const std::string wanted = upper(name);
    if (wanted == kRaceIndexName) return 0;
    for (int slot = 1; slot <= kRaceSlots; ++slot)
        if (wanted == raceFileName(slot)) return slot;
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
        const bool kept =
            slot > 0 && !card.races[static_cast<std::size_t>(slot)].empty() && name == raceFileName(slot);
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

int lowestRunnerScore() {
    int widest = 0;
    for (int step = 1; step <= 6; ++step) widest = std::max<int>(widest, closenessLimit(step));
    return kScratchedScore + widest;
}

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
        if (!replaceFile(folder / raceFileName(slot), raceFileBytes(dogs), problem)) return false;
    }
    return replaceFile(folder / std::string(kRaceIndexName), raceIndexBytes(card.meeting), problem);
}

}  // namespace quendal::betting
