// The post-label table, label lists of ranks, and the dispatch from an
// analysis letter to its analysis.
#include "betting/analysis_common.h"

#include <algorithm>
#include <vector>

#include "betting/report_text.h"
#include "common/numeric.h"

namespace quendal::betting {

int raceDogs(const BettingRun& run, int race) {
    if (race < 1 || race > kRaceSlots) return 0;
    return std::clamp<int>(run.table.dogCount[race], 0, kMaxDogs);
}

int analysedDogs(const BettingRun& run) {
    return std::clamp<int>(run.dogBound, 0, raceDogs(run, run.currentRace));
}

void fillPostLabels(BettingRun& run, int race, int bound) {
    const int filled = std::min(raceDogs(run, race), bound);
    for (int k = 1; k <= kMaxDogs; ++k) {
        auto& label = run.postLabels[static_cast<std::size_t>(k)];
        label = k <= filled ? postLabel(run.table.rankedDog[race][k]) : std::string();
    }
}

std::string sortedLabels(const BettingRun& run, int first, int last, char separator) {
    std::vector<std::string> labels;
    for (int k = std::max(first, 1); k <= std::min(last, kMaxDogs); ++k)
        labels.push_back(run.postLabels[static_cast<std::size_t>(k)]);
    return sortCombination(joinLabels(labels, separator));
}

int groupFromBestDog(BettingRun& run, int race) {
    const int dogs = raceDogs(run, race);
    fillPostLabels(run, race, dogs);
    if (dogs == 0) return 0;
    return extendContenders(run.table, race, 1, dogs);
}

std::string noDogsText(int race) {
    return std::string(kNoDogsInRace) + numberText(race) + ".";
}

void runAnalysis(BettingRun& run, char letter) {
    switch (letter) {
        case 'A':
            winPlaceShow(run);
            break;
        case 'B':
            dailyDouble(run);
            break;
        case 'C':
            exacta(run);
            break;
        case 'D':
            quinella(run);
            break;
        case 'E':
            trifecta(run);
            break;
        case 'F':
            picSix(run);
            break;
        default:
            break;  // "G" and anything else run no analysis
    }
}

}  // namespace quendal::betting
