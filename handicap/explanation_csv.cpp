// The explanation as CSV: one row per running dog and factor, so that a
// spreadsheet can sum the contributions of a dog back to its weighted rating.
#include <charconv>
#include <ostream>

#include "common/csv_table.h"
#include "handicap/explanation.h"

namespace quendal::handicap {
namespace {

// The shortest text that reads back as the same double.
std::string number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

void writeExplanationCsv(const Explanation& explanation, std::ostream& out) {
    out << "race,post,dog,factor,weight,rating,missing,contribution,weighted,score\n";
    for (const RaceExplanation& race : explanation.races) {
        for (const DogExplanation& dog : race.dogs) {
            for (std::size_t f = 0; f < kFactors; ++f) {
                out << race.race << ',' << dog.post << ',' << csvField(dog.dog) << ',' << kFactorKeys[f]
                    << ',' << number(explanation.weights[f]) << ',' << number(dog.ratings[f]) << ','
                    << (dog.missing[f] ? 'Y' : 'N') << ',' << number(dog.contributions[f]) << ','
                    << number(dog.weighted) << ',' << dog.score << '\n';
            }
        }
    }
}

}  // namespace quendal::handicap
