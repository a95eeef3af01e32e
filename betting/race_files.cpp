// Reading the race index text and the race files into the score table.
#include "betting/race_files.h"

#include <algorithm>

#include "common/data_files.h"
#include "common/numeric.h"

namespace quendal::betting {

std::string readIndexText(const std::filesystem::path& file) {
    SequentialFieldReader reader(file);
    return reader.next();
}

void readRace(SequentialFieldReader& reader, ScoreTable& table, int slot) {
    if (slot < 1 || slot > kRaceSlots) return;
    table.dogCount[slot] = 0;
    table.dogName[slot].fill(std::string());
    table.score[slot].fill(0);
    table.rankedDog[slot].fill(0);
    table.margin[slot].fill(0);

    const int announced = std::clamp<int>(roundToInt16(readNumber(reader.next())), 0, kMaxDogs);
    int dogs = 0;
    while (dogs < announced) {
        // A dog counts only when both its fields are in the file.
        if (reader.atEnd()) break;
        std::string name = reader.next();
        if (reader.atEnd()) break;
        const std::int16_t score = roundToInt16(readNumber(reader.next()));
        ++dogs;
        table.dogName[slot][dogs] = std::move(name);
        table.score[slot][dogs] = score;
    }
    table.dogCount[slot] = static_cast<std::int16_t>(dogs);
}

void loadRaceFiles(const Module& module, ScoreTable& table) {
    for (int s = 1; s <= kRaceSlots; ++s) {
        const auto file = module.dataFile(raceFileName(s));
        table.onFile[s] = probeFile(file);
        if (!table.onFile[s]) continue;
        SequentialFieldReader reader(file);
        readRace(reader, table, s);
    }
}

}  // namespace quendal::betting
