// Any bytes as a race file: the race read from them names only dogs the
// bytes hold, a damaged field is named on a line the bytes have, and
// ranking, margins and contender groups stay in bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "betting/race_files.h"

using namespace quendal::betting;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // On the heap: clang 14 crashes constant-evaluating a local table's initialiser.
    const auto owned = std::make_unique<ScoreTable>();
    ScoreTable& table = *owned;
    // The same race as an early slot and as the last one, which sets the multiplier.
    for (int slot : {1, kRaceSlots}) {
        quendal::SequentialFieldReader reader(bytes);
        const auto damage = readRace(reader, table, slot);
        table.onFile[slot] = true;
        // A damaged field is named on a line the bytes have.
        if (damage) {
            const int line = lineOfField(bytes, damage->field);
            const auto lines = 1 + std::count(bytes.begin(), bytes.end(), '\n') +
                               std::count(bytes.begin(), bytes.end(), '\r');
            if (damage->field < 1 || line < 1 || line > lines || damage->fieldName.empty()) std::abort();
        }
    }
    const int dogs = table.dogCount[1];
    if (dogs < 0 || dogs > kMaxDogs || table.dogCount[kRaceSlots] != dogs) std::abort();
    rankScores(table);
    if (table.scoreMultiplier != dogs) std::abort();

    bool seen[kMaxDogs + 1] = {};
    for (int k = 1; k <= dogs; ++k) {
        const int dog = table.rankedDog[1][k];
        if (dog < 1 || dog > dogs || seen[dog]) std::abort();
        seen[dog] = true;
        if (k < dogs && table.margin[1][k] < 0) std::abort();
        if (k > 1 && table.score[1][table.rankedDog[1][k - 1]] < table.score[1][dog]) std::abort();
    }
    for (int count = 1; count <= dogs; ++count) {
        const int widened = extendContenders(table, 1, count, dogs);
        if (widened < count || widened > dogs || widened > count + 5) std::abort();
    }
    return 0;
}
