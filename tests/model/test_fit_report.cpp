// The fit report's JSON and text: every field the fit command prints, and
// the figures they carry from the fit.
#include <gtest/gtest.h>

#include <sstream>

#include "model/fit_report.h"
#include "tests/model/synthetic_season.h"

namespace quendal::model {
namespace {

// The report of a drawn season, three quarters of it the training, into `report`, or why not.
::testing::AssertionResult reportOf(int meetings, bool market, FitReport& report,
                                    std::vector<Meeting> (*change)(std::vector<Meeting>) = nullptr) {
    std::vector<Meeting> season = synthetic::season(synthetic::typicalSeason(meetings, 5));
    if (change) season = change(std::move(season));
    const auto split = season.begin() + meetings * 3 / 4;
    const std::vector<Meeting> training(season.begin(), split), heldOut(split, season.end());
    auto fitted = fitReport(training, heldOut, {{}, {}, market}, training.back().date);
    if (auto* refusal = std::get_if<Refusal>(&fitted))
        return ::testing::AssertionFailure() << describe(*refusal);
    report = std::get<FitReport>(std::move(fitted));
    return ::testing::AssertionSuccess();
}

std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

TEST(FitReport, JsonCarriesEveryFieldOfTheFit) {
    FitReport report, plainReport;
    ASSERT_TRUE(reportOf(40, true, report));
    ASSERT_TRUE(reportOf(40, false, plainReport));
    const nlohmann::ordered_json json = fitReportJson(report);
    EXPECT_EQ(keysOf(json),
              (std::vector<std::string>{"features", "left_out", "penalty", "separation", "training",
                                        "held_out", "calibration", "market_stage", "train_until"}));
    ASSERT_EQ(json["features"].size(), report.fit.model.features.size());
    const auto& first = json["features"][0];
    EXPECT_EQ(keysOf(first), (std::vector<std::string>{"name", "coefficient", "se", "z"}));
    EXPECT_EQ(first["name"], "kennel");
    EXPECT_DOUBLE_EQ(first["z"].get<double>(),
                     first["coefficient"].get<double>() / first["se"].get<double>());
    EXPECT_EQ(json["left_out"], nlohmann::ordered_json::array({"post_8"}));
    EXPECT_TRUE(json["separation"].is_null());
    for (const char* part : {"training", "held_out"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(keysOf(json[part]),
                  (std::vector<std::string>{"meetings", "races", "log_likelihood", "null_log_likelihood",
                                            "pseudo_r2", "top_pick", "market", "combined", "favourite"}));
        EXPECT_EQ(keysOf(json[part]["market"]),
                  (std::vector<std::string>{"races", "log_likelihood", "null_log_likelihood", "pseudo_r2"}));
        EXPECT_EQ(keysOf(json[part]["favourite"]), (std::vector<std::string>{"wins", "races"}));
    }
    EXPECT_EQ(json["training"]["meetings"], 30);
    EXPECT_EQ(json["held_out"]["races"], 120);
    EXPECT_DOUBLE_EQ(json["held_out"]["pseudo_r2"].get<double>(), *report.heldOut.model.pseudoR2());
    ASSERT_EQ(json["calibration"].size(), 10u);
    EXPECT_EQ(keysOf(json["calibration"][0]),
              (std::vector<std::string>{"from", "to", "runners", "predicted", "won"}));
    long runners = 0;
    for (const auto& band : json["calibration"]) runners += band["runners"].get<long>();
    EXPECT_EQ(runners, 120 * 8);
    EXPECT_EQ(keysOf(json["market_stage"]),
              (std::vector<std::string>{"model", "market", "se_model", "se_market"}));
    EXPECT_EQ(json["train_until"], report.trainUntil);
    // Without the market, none of its fields.
    const nlohmann::ordered_json plain = fitReportJson(plainReport);
    EXPECT_FALSE(plain.contains("market_stage"));
    EXPECT_FALSE(plain["held_out"].contains("market"));
}

TEST(FitReport, TextShowsTheFeaturesTheFiguresAndTheGuards) {
    // Kennel unrated for every dog, and the Speed factor deciding every race.
    FitReport report;
    ASSERT_TRUE(reportOf(40, true, report, [](std::vector<Meeting> season) {
        constexpr auto speed = static_cast<std::size_t>(handicap::Factor::Speed);
        for (Meeting& meeting : season) {
            for (Race& race : meeting.races) {
                std::size_t best = 0;
                for (std::size_t i = 0; i < race.runners.size(); ++i) {
                    Runner& runner = race.runners[i];
                    runner.rated.ratings[0] = handicap::kMissingRating;
                    runner.rated.missing[0] = true;
                    runner.won = false;
                    if (runner.rated.ratings[speed] > race.runners[best].rated.ratings[speed]) best = i;
                }
                race.runners[best].won = true;
            }
        }
        return season;
    }));
    std::ostringstream text;
    writeFitReportText(report, text);
    const std::string shown = text.str();
    for (const std::string& line : std::vector<std::string>{
             "Features (360 training races, penalty 1, ",
             "  feature               coefficient         se        z\n", "\n  class  ",
             "Left out: kennel (never varies within a race)\n",
             "Left out: kennel_missing (never varies within a race)\n",
             "Left out: post_8 (a combination of the features before it)\n",
             "Separation: no winner of a race is beaten on speed, speed_missing; the penalty of 1 keeps the "
             "coefficients finite\n",
             "               meetings   races  log-likelihood            null  pseudo-R2\n",
             "\n  training           30     360 ", "\n  held out           10     120 ",
             "\n    market                  120 ", "favourite ", "\nMarket stage: model ",
             "Calibration of the held-out chances\n  chance     runners  predicted      won\n  0.0-0.1   ",
             "\nTrained until " + report.trainUntil + "\n"}) {
        EXPECT_NE(shown.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << shown;
    }
    const nlohmann::ordered_json json = fitReportJson(report);
    EXPECT_EQ(json["separation"]["features"], nlohmann::ordered_json::array({"speed", "speed_missing"}));
}

}  // namespace
}  // namespace quendal::model
