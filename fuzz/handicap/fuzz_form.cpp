// Any bytes as a form: the reader either refuses them with one line or
// gives runners that keep its promises (races 1 to 15, posts 1 to n, names a
// race file can hold, finishes within their fields, positive times), and
// the handicap of such a form, on a small track database, either refuses
// with one line or gives a card whose scores lie in the runners' range and
// follow from the explanation.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "handicap/handicapper.h"
#include "handicap/scorer.h"

using namespace quendal;
using namespace quendal::handicap;

namespace {

TrackTable fuzzTracks() {
    TrackTable table;
    tracks::TrackData won;
    won.initials = tracks::fitText("WON", tracks::kInitialsWidth);
    won.grade[1] = "A ";
    won.grade[2] = "B ";
    won.distanceText[1] = tracks::fitText("5/16", tracks::kLabelWidth);
    won.distanceRecord[1] = 3000;
    won.distanceLength[1] = 550;
    won.kennelInitials[1] = "RBK";
    won.kennelRating[1] = 250;
    table.add(won);
    return table;
}

bool oneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TrackTable tracks = fuzzTracks();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto read = readForm(bytes, "form.csv");
    if (const auto* refusal = std::get_if<Refusal>(&read)) {
        if (!oneLine(describe(*refusal))) std::abort();
        return 0;
    }
    const Form& form = std::get<Form>(read);
    int lastRace = 0, lastPost = 0;
    for (const FormRunner& runner : form.runners) {
        if (runner.race < 1 || runner.race > betting::kLastRace || runner.race < lastRace) std::abort();
        if (runner.post != (runner.race == lastRace ? lastPost + 1 : 1)) std::abort();
        lastRace = runner.race;
        lastPost = runner.post;
        if (runner.cardName.empty() || runner.cardName.find('"') != std::string::npos) std::abort();
        for (const FormRun& run : runner.runs) {
            if (run.field && run.finish && *run.finish > *run.field) std::abort();
            if ((run.time && !(*run.time > 0)) || (run.split && !(*run.split > 0))) std::abort();
        }
    }
    factors::FactorFile file;
    file.values = {10, -20, 30, 0, 50, 60, -70, 80, 90};
    const HandicapSettings settings{"won", "550", "Fuzz"};
    auto handicapped = handicapCard(form, tracks, file, PostHistory{}, settings);
    if (const auto* refusal = std::get_if<Refusal>(&handicapped)) {
        if (!oneLine(describe(*refusal))) std::abort();
        return 0;
    }
    const HandicapResult& result = std::get<HandicapResult>(handicapped);
    for (const std::string& warning : result.warnings)
        if (!oneLine(warning)) std::abort();
    for (const RaceExplanation& race : result.explanation.races) {
        for (const DogExplanation& dog : race.dogs) {
            double sum = 0;
            for (std::size_t f = 0; f < kFactors; ++f) {
                if (!(dog.ratings[f] >= 0 && dog.ratings[f] <= 100)) std::abort();
                sum += dog.contributions[f];
            }
            if (std::abs(sum - dog.weighted) > 1e-9 || dog.score != raceFileScore(dog.weighted)) std::abort();
            const auto& card = result.card.races[static_cast<std::size_t>(race.race)];
            const betting::CardDog& written = card[static_cast<std::size_t>(dog.post - 1)];
            if (written.score != dog.score || written.score < betting::lowestRunnerScore() ||
                written.score > betting::kHighestRunnerScore)
                std::abort();
        }
    }
    return 0;
}
