// The model file: what is saved is read back as it was, and a file that is
// not a model of this version, or names what the handicap does not know,
// is refused naming the file and the field.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "model/model.h"
#include "model/model_file.h"
#include "tests/support/test_support.h"

namespace quendal::model {
namespace {

using test_support::TempFolder;
using test_support::writeFile;

Model someModel() {
    Model model;
    model.features = {{*featureIndex("speed"), 2.3125, 0.181},
                      {*featureIndex("post_1"), 0.1 / 3, 0.05},
                      {*featureIndex("early_speed_missing"), -0.4, 1e-17}};
    model.market = MarketStage{0.62, 0.97, 0.05, 0.04};
    model.trainedFrom = "2025-06-01";
    model.trainedUntil = "2025-07-31";
    model.trainingRaces = 1605;
    model.penalty = 1;
    return model;
}

TEST(ModelFile, ReadsBackWhatWasSaved) {
    const TempFolder folder;
    for (const bool withMarket : {true, false}) {
        SCOPED_TRACE(withMarket ? "with a market stage" : "without");
        Model model = someModel();
        if (!withMarket) model.market.reset();
        const auto file = folder / "model.json";
        ASSERT_TRUE(std::holds_alternative<std::monostate>(saveModelFile(file, model)));
        const auto read = readModelFile(file);
        ASSERT_TRUE(std::holds_alternative<Model>(read)) << describe(std::get<Refusal>(read));
        const Model& back = std::get<Model>(read);
        ASSERT_EQ(back.features.size(), 3u);
        EXPECT_EQ(back.features[1].feature, *featureIndex("post_1"));
        EXPECT_EQ(back.features[1].coefficient, 0.1 / 3);  // every digit
        EXPECT_EQ(back.market.has_value(), withMarket);
        EXPECT_EQ(back.trainedUntil, "2025-07-31");
        EXPECT_EQ(back.trainingRaces, 1605);
        EXPECT_EQ(modelFileText(back), modelFileText(model));
    }
}

TEST(ModelFile, RefusesWhatIsNotAModelOfThisVersionNamingTheFileAndField) {
    const std::string good = modelFileText(someModel());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string field;
        std::string message;
    };
    const Case cases[] = {
        {"damaged", good.substr(0, good.size() / 2), "", "is damaged: not JSON that a model file holds"},
        {"not an object", "[1, 2]", "", "is not a model file (not a JSON object)"},
        {"another format", replaced("quendal model", "quendal models"), "format",
         "is not a model file (no \"format\": \"quendal model\")"},
        {"another version", replaced("\"version\": 1", "\"version\": 2"), "version",
         "is a model file of version 2; this Quendal reads version 1"},
        {"a feature the handicap does not know", replaced("\"post_1\"", "\"post_9\""), "features[1].name",
         "\"post_9\" is not a feature the handicap knows"},
        {"a feature twice", replaced("\"post_1\"", "\"speed\""), "features[1].name",
         "\"speed\" is named twice"},
        {"a coefficient beyond any number", replaced("2.3125", "1e999"), "",
         "is damaged: not JSON that a model file holds"},
        {"a coefficient in words", replaced("2.3125", "\"big\""), "features[0].coefficient",
         "is not a number"},
        // So large that two of them add up to no number, and no runner has a chance.
        {"a coefficient beyond the most a file holds", replaced("2.3125", "1e308"), "features[0].coefficient",
         "is above 1000000"},
        {"a market stage beyond the most a file holds", replaced("0.62", "-2e6"), "market_stage.model",
         "is below -1000000"},
        {"a negative standard error", replaced("0.181", "-0.181"), "features[0].se", "is below 0"},
        {"a market stage without a part", replaced("\"se_market\"", "\"se_other\""), "market_stage.se_market",
         "is missing"},
        {"no race count", replaced("\"races\": 1605", "\"races\": -3"), "training.races",
         "is missing or not a whole number of 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = parseModelFile(c.bytes, "/models/m.json");
        ASSERT_TRUE(std::holds_alternative<Refusal>(read));
        const Refusal& refusal = std::get<Refusal>(read);
        EXPECT_EQ(refusal.file, "/models/m.json");
        EXPECT_EQ(refusal.field, c.field);
        EXPECT_EQ(refusal.message, c.message);
    }
    // A damaged line is named: the first line that cannot be read.
    const auto read = parseModelFile("{\n  \"format\": \"quendal model\",\n  \"version\": 1,,\n}", "m.json");
    ASSERT_TRUE(std::holds_alternative<Refusal>(read));
    EXPECT_EQ(describe(std::get<Refusal>(read)),
              "m.json, line 3: is damaged: not JSON that a model file holds");
}

TEST(ModelFile, TheLargestCoefficientsAFileHoldsStillGiveEveryRunnerAChance) {
    // Every feature at the most either way, on runners rated at either end.
    Model model;
    for (std::size_t feature = 0; feature < kCandidateFeatures; ++feature)
        model.features.push_back(
            {feature, feature % 2 == 0 ? kLargestFileCoefficient : -kLargestFileCoefficient, 1});
    model.market = MarketStage{kLargestFileCoefficient, -kLargestFileCoefficient, 1, 1};
    Race race;
    for (int post = 1; post <= 3; ++post) {
        Runner& runner = race.runners.emplace_back();
        runner.rated.post = post;
        runner.rated.ratings.fill(post == 1 ? 100 : 0);
        runner.rated.missing.fill(post == 2);
        runner.odds = ledger::Odds{100 * post + 50, 100};
    }
    const RaceChances chances = raceChances(model, race);
    ASSERT_TRUE(chances.combined);
    for (const std::vector<double>* part : {&chances.model, &chances.chances}) {
        double total = 0;
        for (const double chance : *part) {
            EXPECT_TRUE(std::isfinite(chance));
            total += chance;
        }
        EXPECT_NEAR(total, 1, 1e-12);
    }
}

TEST(ModelFile, RefusesWhatCannotBeReadAndSaysWhenItCannotBeWritten) {
    const TempFolder folder;
    writeFile(folder / "large.json", std::string(kLargestModelFile + 1, ' '));
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder / "missing.json", "no such file"},
        {folder.path(), "is a folder, not a file"},
        {folder / "large.json", "is larger than 1 MB, the most this file can hold"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(message);
        const auto read = readModelFile(file);
        ASSERT_TRUE(std::holds_alternative<Refusal>(read));
        EXPECT_EQ(std::get<Refusal>(read).file, file.string());
        EXPECT_EQ(std::get<Refusal>(read).message, message);
    }
    const auto saved = saveModelFile(folder / "no such folder" / "model.json", someModel());
    ASSERT_TRUE(std::holds_alternative<Fault>(saved));
    EXPECT_EQ(std::get<Fault>(saved).kind, Fault::Kind::Failed);
    EXPECT_NE(describe(std::get<Fault>(saved).refusal).find("no such folder"), std::string::npos);
}

}  // namespace
}  // namespace quendal::model
