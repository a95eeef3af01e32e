// Writing and reading the model file (nlohmann-json).
#include "model/model_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "common/file_writing.h"
#include "common/shown_text.h"
#include "common/whole_file.h"

namespace quendal::model {
namespace {

using Json = nlohmann::ordered_json;

// The reader's checks, each naming its field in the refusal.
class ModelFileReader {
public:
    explicit ModelFileReader(std::string_view file) : file_(file) {}

    Refusal refused(std::string field, std::string message) const {
        return Refusal{file_, 0, std::move(field), std::move(message)};
    }

    // A member that must be a finite number (at least `least`, at most `most`).
    std::optional<double> number(const Json& object, const std::string& key, const std::string& field,
                                 double least, std::optional<Refusal>& refusal,
                                 double most = HUGE_VAL) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            refusal = refused(field, "is missing");
        } else if (!found->is_number() || !std::isfinite(found->get<double>())) {
            refusal = refused(field, "is not a number");
        } else if (found->get<double>() < least) {
            refusal = refused(field, "is below " + std::to_string(static_cast<long>(least)));
        } else if (found->get<double>() > most) {
            refusal = refused(field, "is above " + std::to_string(static_cast<long>(most)));
        } else {
            return found->get<double>();
        }
        return std::nullopt;
    }

    // A coefficient: a number within ±kLargestFileCoefficient.
    std::optional<double> coefficientOf(const Json& object, const std::string& key, const std::string& field,
                                        std::optional<Refusal>& refusal) const {
        return number(object, key, field, -kLargestFileCoefficient, refusal, kLargestFileCoefficient);
    }

    std::optional<std::string> text(const Json& object, const std::string& key, const std::string& field,
                                    std::optional<Refusal>& refusal) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            refusal = refused(field, "is missing");
            return std::nullopt;
        }
        if (!found->is_string()) {
            refusal = refused(field, "is not a text");
            return std::nullopt;
        }
        return found->get<std::string>();
    }

    Checked<Model> read(const Json& root) const {
        if (!root.is_object()) return refused("", "is not a model file (not a JSON object)");
        const auto format = root.find("format");
        if (format == root.end() || !format->is_string() || format->get<std::string>() != kModelFileFormat)
            return refused("format", "is not a model file (no \"format\": \"quendal model\")");
        const auto version = root.find("version");
        if (version == root.end() || !version->is_number_integer())
            return refused("version", "is missing or not a whole number");
        if (version->get<long long>() != kModelFileVersion)
            return refused("version",
                           "is a model file of version " + std::to_string(version->get<long long>()) +
                               "; this Quendal reads version " + std::to_string(kModelFileVersion));
        Model model;
        std::optional<Refusal> refusal;
        if (!readFeatures(root, model, refusal) || !readMarketStage(root, model, refusal) ||
            !readTraining(root, model, refusal))
            return *refusal;
        const auto penalty = number(root, "penalty", "penalty", 0, refusal);
        if (!penalty) return *refusal;
        model.penalty = *penalty;
        return model;
    }

private:
    bool readFeatures(const Json& root, Model& model, std::optional<Refusal>& refusal) const {
        const auto features = root.find("features");
        if (features == root.end() || !features->is_array() || features->empty()) {
            refusal = refused("features", "is missing or not a list of features");
            return false;
        }
        for (std::size_t i = 0; i < features->size(); ++i) {
            const Json& entry = (*features)[i];
            const std::string field = "features[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                refusal = refused(field, "is not an object");
                return false;
            }
            const auto name = text(entry, "name", field + ".name", refusal);
            if (!name) return false;
            const auto index = featureIndex(*name);
            if (!index) {
                refusal =
                    refused(field + ".name", quotedText(*name) + " is not a feature the handicap knows");
                return false;
            }
            const bool twice =
                std::any_of(model.features.begin(), model.features.end(),
                            [&](const FeatureWeight& weight) { return weight.feature == *index; });
            if (twice) {
                refusal = refused(field + ".name", quotedText(*name) + " is named twice");
                return false;
            }
            const auto coefficient = coefficientOf(entry, "coefficient", field + ".coefficient", refusal);
            if (!coefficient) return false;
            const auto se = number(entry, "se", field + ".se", 0, refusal);
            if (!se) return false;
            model.features.push_back({*index, *coefficient, *se});
        }
        return true;
    }

    bool readMarketStage(const Json& root, Model& model, std::optional<Refusal>& refusal) const {
        const auto stage = root.find("market_stage");
        if (stage == root.end() || stage->is_null()) return true;
        if (!stage->is_object()) {
            refusal = refused("market_stage", "is not an object");
            return false;
        }
        const auto a = coefficientOf(*stage, "model", "market_stage.model", refusal);
        const auto b = a ? coefficientOf(*stage, "market", "market_stage.market", refusal) : std::nullopt;
        const auto seA = b ? number(*stage, "se_model", "market_stage.se_model", 0, refusal) : std::nullopt;
        const auto seB =
            seA ? number(*stage, "se_market", "market_stage.se_market", 0, refusal) : std::nullopt;
        if (!seB) return false;
        model.market = MarketStage{*a, *b, *seA, *seB};
        return true;
    }

    bool readTraining(const Json& root, Model& model, std::optional<Refusal>& refusal) const {
        const auto training = root.find("training");
        if (training == root.end() || !training->is_object()) {
            refusal = refused("training", "is missing or not an object");
            return false;
        }
        const auto from = text(*training, "from", "training.from", refusal);
        const auto until = from ? text(*training, "until", "training.until", refusal) : std::nullopt;
        if (!until) return false;
        const auto races = training->find("races");
        if (races == training->end() || !races->is_number_unsigned()) {
            refusal = refused("training.races", "is missing or not a whole number of 0 or more");
            return false;
        }
        model.trainedFrom = *from;
        model.trainedUntil = *until;
        model.trainingRaces =
            static_cast<long>(std::min<std::uint64_t>(races->get<std::uint64_t>(), LONG_MAX));
        return true;
    }

    std::string file_;
};

// The line of a byte offset of the text (1 for the first).
int lineOf(std::string_view bytes, std::size_t offset) {
    offset = std::min(offset, bytes.size());
    return 1 + static_cast<int>(
                   std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

std::string modelFileText(const Model& model) {
    Json root;
    root["format"] = kModelFileFormat;
    root["version"] = kModelFileVersion;
    root["features"] = Json::array();
    for (const FeatureWeight& weight : model.features)
        root["features"].push_back({{"name", featureName(weight.feature)},
                                    {"coefficient", weight.coefficient},
                                    {"se", weight.standardError}});
    if (model.market) {
        root["market_stage"] = {{"model", model.market->model},
                                {"market", model.market->market},
                                {"se_model", model.market->standardErrorModel},
                                {"se_market", model.market->standardErrorMarket}};
    } else {
        root["market_stage"] = nullptr;
    }
    root["training"] = {{"from", model.trainedFrom},
                        {"until", model.trainedUntil},
                        {"races", std::max(0L, model.trainingRaces)}};
    root["penalty"] = model.penalty;
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool isModelFile(std::string_view firstBytes) {
    const std::string head = "{\n  \"format\": \"" + std::string(kModelFileFormat) + "\"";
    return firstBytes.substr(0, head.size()) == head;
}

Checked<Model> parseModelFile(std::string_view bytes, std::string_view file) {
    Json root;
    try {
        root = Json::parse(bytes);
    } catch (const Json::parse_error& error) {
        return Refusal{std::string(file), lineOf(bytes, error.byte > 0 ? error.byte - 1 : 0), "",
                       "is damaged: not JSON that a model file holds"};
    } catch (const Json::exception&) {
        // A number beyond what a double holds (1e999) is not a parse error.
        return Refusal{std::string(file), 0, "", "is damaged: not JSON that a model file holds"};
    }
    return ModelFileReader(file).read(root);
}

Checked<Model> readModelFile(const std::filesystem::path& file) {
    const WholeFile whole = readWholeFile(file, kLargestModelFile);
    if (!whole.bytes) return Refusal{file.string(), 0, "", whole.problem};
    return parseModelFile(*whole.bytes, file.string());
}

Attempt<std::monostate> saveModelFile(const std::filesystem::path& file, const Model& model) {
    std::string problem;
    if (!replaceFile(file, modelFileText(model), problem))
        return Fault{Fault::Kind::Failed, Refusal{"", 0, "", problem}};  // the problem names the file
    return std::monostate{};
}

}  // namespace quendal::model
