// Any bytes as a model file: the reader either refuses them with one line
// naming the file, or gives a model that keeps its promises (known
// features, each once, coefficients within ±kLargestFileCoefficient,
// standard errors of 0 or more, a penalty of 0 or more), whose file text
// reads back as itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "model/model_file.h"

using namespace quendal;
using namespace quendal::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = parseModelFile(bytes, "model.json");
    if (const auto* refusal = std::get_if<Refusal>(&read)) {
        const std::string line = describe(*refusal);
        if (refusal->file != "model.json" || line.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const Model& model = std::get<Model>(read);
    std::set<std::size_t> seen;
    for (const FeatureWeight& weight : model.features) {
        if (weight.feature >= kCandidateFeatures || !seen.insert(weight.feature).second) std::abort();
        if (!(std::abs(weight.coefficient) <= kLargestFileCoefficient) || !(weight.standardError >= 0))
            std::abort();
    }
    if (model.features.empty() || !(model.penalty >= 0) || model.trainingRaces < 0) std::abort();
    if (model.market && !(std::abs(model.market->model) <= kLargestFileCoefficient &&
                          std::abs(model.market->market) <= kLargestFileCoefficient))
        std::abort();
    const std::string text = modelFileText(model);
    const auto again = parseModelFile(text, "model.json");
    if (!std::holds_alternative<Model>(again) || modelFileText(std::get<Model>(again)) != text) std::abort();
    return 0;
}
