// The conditional logit's fit: on a season drawn from a known model it
// finds the coefficients and the pseudo-R² of the model that drew it;
// features that cannot be weighed are left out and named; separated races
// keep finite coefficients and say so; and what cannot be fitted is refused.
#include <gtest/gtest.h>

#include <cmath>

#include "model/evaluation.h"
#include "model/feature_screen.h"
#include "model/logit_fit.h"
#include "model/logit_likelihood.h"
#include "model/model_fit.h"
#include "tests/model/design_fixture.h"
#include "tests/model/synthetic_season.h"

namespace quendal::model {
namespace {

// The pseudo-R² of chances over the meetings [first, end).
double pseudoR2Of(const std::vector<std::vector<std::vector<double>>>& chances,
                  const std::vector<Meeting>& meetings, std::size_t first, std::size_t end) {
    double ll = 0, null = 0;
    for (std::size_t m = first; m < end; ++m) {
        for (std::size_t r = 0; r < meetings[m].races.size(); ++r) {
            const Race& race = meetings[m].races[r];
            null -= std::log(static_cast<double>(race.runners.size()));
            for (std::size_t i = 0; i < race.runners.size(); ++i)
                if (race.runners[i].won) ll += std::log(chances[m][r][i]);
        }
    }
    return 1 - ll / null;
}

TEST(LogitFit, RecoversTheCoefficientsAndThePseudoR2OfTheModelThatDrewTheRaces) {
    const auto settings = synthetic::typicalSeason(500);  // 6,000 races of 8
    const std::vector<Meeting> meetings = synthetic::season(settings);
    const std::size_t training = 400;
    const SeasonTable table = seasonTable(meetings, offeredFeatures({}));
    for (const double penalty : {0.0, kDefaultPenalty}) {
        SCOPED_TRACE("penalty " + std::to_string(penalty));
        const auto fitted = fitModel(table, training, {{penalty, kMostIterations}, {}, false});
        ASSERT_TRUE(std::holds_alternative<ModelFit>(fitted)) << std::get<Refusal>(fitted).message;
        const ModelFit& fit = std::get<ModelFit>(fitted);
        EXPECT_FALSE(fit.logit.separated);
        // Every race has posts 1 to 8, so post_8 is the others' combination.
        ASSERT_EQ(fit.logit.leftOut.size(), 1u);
        EXPECT_EQ(featureName(table.features[static_cast<std::size_t>(fit.logit.leftOut[0].column)]),
                  "post_8");
        EXPECT_EQ(fit.logit.leftOut[0].reason, LeftOutReason::Combination);
        ASSERT_EQ(fit.model.features.size(), kCandidateFeatures - 1);
        for (const FeatureWeight& weight : fit.model.features) {
            EXPECT_NEAR(weight.coefficient, settings.coefficients[weight.feature], 3 * weight.standardError)
                << featureName(weight.feature);
            EXPECT_GT(weight.standardError, 0);
        }
        const auto truth = synthetic::trueChances(meetings, settings.coefficients);
        const Figures heldOut = figuresOver(table, fit.model, training, meetings.size());
        const double generating = pseudoR2Of(truth, meetings, training, meetings.size());
        EXPECT_GT(generating, 0.05);
        EXPECT_NEAR(*heldOut.model.pseudoR2(), generating, 0.01);
    }
}

TEST(LogitFit, DerivativesOfADeadHeatMatchTheLikelihoodByHand) {
    // Race 1: a dead heat of the last two; race 2: the first won.
    const Design design =
        testing::designOf({{{0, 1}, {0.5, 0}, {1, 0.5}}, {{0.2, 0.9}, {0.8, 0.1}}}, {{0, 0.5, 0.5}, {1, 0}});
    const Eigen::Vector2d beta(0.7, -0.4);
    const Eigen::VectorXd p = chancesAt(design, beta);
    const double byHand = 0.5 * std::log(p[1]) + 0.5 * std::log(p[2]) + std::log(p[3]);
    EXPECT_NEAR(logLikelihoodAt(design, beta), byHand, 1e-12);
    const Derivatives at = derivativesAt(design, beta);
    EXPECT_NEAR(at.logLikelihood, byHand, 1e-12);
    EXPECT_NEAR(nullLogLikelihood(design), -std::log(3.0) - std::log(2.0), 1e-12);
    constexpr double h = 1e-5;
    for (Eigen::Index k = 0; k < 2; ++k) {
        const Eigen::Vector2d step = h * Eigen::Vector2d::Unit(k);
        EXPECT_NEAR(at.gradient[k],
                    (logLikelihoodAt(design, beta + step) - logLikelihoodAt(design, beta - step)) / (2 * h),
                    1e-8);
        const Eigen::VectorXd slope =
            (derivativesAt(design, beta + step).gradient - derivativesAt(design, beta - step).gradient) /
            (2 * h);
        for (Eigen::Index j = 0; j < 2; ++j) EXPECT_NEAR(at.hessian(j, k), slope[j], 1e-7);
    }
}

// A season in which the winner of each race is chosen by `decides` from the runners' ratings.
std::vector<Meeting> decidedSeason(double (*decides)(const Runner&)) {
    auto settings = synthetic::typicalSeason(20);
    std::vector<Meeting> meetings = synthetic::season(settings);
    for (Meeting& meeting : meetings) {
        for (Race& race : meeting.races) {
            std::size_t best = 0;
            for (std::size_t i = 0; i < race.runners.size(); ++i) {
                race.runners[i].won = false;
                if (decides(race.runners[i]) > decides(race.runners[best])) best = i;
            }
            race.runners[best].won = true;
        }
    }
    return meetings;
}

TEST(LogitFit, SeparatedRacesKeepFiniteCoefficientsAndSaySo) {
    constexpr auto speed = static_cast<std::size_t>(handicap::Factor::Speed);
    constexpr auto early = static_cast<std::size_t>(handicap::Factor::EarlySpeed);
    struct Case {
        const char* name;
        double (*decides)(const Runner&);
        double penalty;
        double penaltyUsed;
        std::vector<std::string> separating;
    };
    // No dog without a speed rating wins these races either, so its mark
    // separates them beside speed.
    const Case cases[] = {
        {"speed alone, plain fit",
         [](const Runner& r) { return r.rated.ratings[speed]; },
         0,
         kSeparationPenalty,
         {"speed", "speed_missing"}},
        {"speed alone, penalised",
         [](const Runner& r) { return r.rated.ratings[speed]; },
         2,
         2,
         {"speed", "speed_missing"}},
        {"speed and early speed together, plain fit",
         [](const Runner& r) { return r.rated.ratings[speed] + r.rated.ratings[early]; },
         0,
         kSeparationPenalty,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Meeting> meetings = decidedSeason(c.decides);
        const SeasonTable table = seasonTable(meetings, offeredFeatures({.postIndicators = false}));
        const auto fitted = fitModel(table, meetings.size(), {{c.penalty, kMostIterations}, {false}, false});
        ASSERT_TRUE(std::holds_alternative<ModelFit>(fitted)) << std::get<Refusal>(fitted).message;
        const LogitFit& fit = std::get<ModelFit>(fitted).logit;
        EXPECT_TRUE(fit.separated);
        EXPECT_EQ(fit.penalty, c.penaltyUsed);
        std::vector<std::string> separating;
        for (const Eigen::Index column : fit.separating)
            separating.push_back(featureName(table.features[static_cast<std::size_t>(column)]));
        EXPECT_EQ(separating, c.separating);
        EXPECT_TRUE(fit.coefficients.allFinite() && fit.standardErrors.allFinite());
        EXPECT_LT(fit.coefficients.cwiseAbs().maxCoeff(), kLargestCoefficient);
    }
}

// Races of four in which the winner is runner r % 4 of race r and column 0
// spreads the runners without deciding a race. Column 1 is a mark:
// - NeverOnAWinner: on a loser in every other race;
// - OnceOnAWinner: the same, and also on race 0's winner;
// - DeadHeatApart: on every winner (a full mark), with race 0 a dead heat of
//   runners 0 and 1 that carry the mark fully and by half, so that pushing
//   the mark's weight up would take the half-marked one's share of the win.
enum class Mark { NeverOnAWinner, OnceOnAWinner, DeadHeatApart };
Design markedDesign(Mark mark) {
    std::vector<std::vector<std::vector<double>>> races;
    std::vector<std::vector<double>> shares;
    for (int r = 0; r < 120; ++r) {
        const auto winner = static_cast<std::size_t>(r % 4);
        std::vector<std::vector<double>> runners;
        std::vector<double> share(4, 0);
        share[winner] = 1;
        for (int i = 0; i < 4; ++i) runners.push_back({((7 * r + 3 * i) % 5) / 4.0, 0});
        if (mark == Mark::DeadHeatApart)
            runners[winner][1] = 1;
        else if (r % 2 == 0)
            runners[(winner + 1) % 4][1] = 1;
        races.push_back(runners);
        shares.push_back(share);
    }
    if (mark == Mark::OnceOnAWinner) races[0][0][1] = 1;
    if (mark == Mark::DeadHeatApart) {
        shares[0] = {0.5, 0.5, 0, 0};
        races[0][1][1] = 0.5;
    }
    return testing::designOf(races, shares);
}

TEST(LogitFit, AMarkNoWinnerCarriesSeparatesTheRacesThoughItDecidesNone) {
    struct Case {
        const char* name;
        Mark mark;
        std::vector<Eigen::Index> separating;
    };
    const Case cases[] = {
        {"never on a winner", Mark::NeverOnAWinner, {1}},
        {"once on a winner", Mark::OnceOnAWinner, {}},
        {"on the winners, a dead heat's two apart", Mark::DeadHeatApart, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screenColumns(markedDesign(c.mark)).separating, c.separating);
    }
    // The plain fit of the marked races ends on the guard penalty, naming
    // the mark, with finite coefficients.
    const auto fitted = fitConditionalLogit(markedDesign(Mark::NeverOnAWinner), {0, kMostIterations});
    ASSERT_TRUE(std::holds_alternative<LogitFit>(fitted)) << std::get<Refusal>(fitted).message;
    const LogitFit& fit = std::get<LogitFit>(fitted);
    EXPECT_TRUE(fit.separated);
    EXPECT_EQ(fit.separating, std::vector<Eigen::Index>{1});
    EXPECT_EQ(fit.penalty, kSeparationPenalty);
    EXPECT_TRUE(fit.coefficients.allFinite());
    EXPECT_LT(fit.coefficients.cwiseAbs().maxCoeff(), kLargestCoefficient);
}

TEST(LogitFit, LeavesOutFeaturesThatNeverVaryWithinARace) {
    auto settings = synthetic::typicalSeason(30);
    settings.missingShare[static_cast<std::size_t>(handicap::Factor::Kennel)] = 1;  // every dog 50 on Kennel
    const std::vector<Meeting> meetings = synthetic::season(settings);
    const SeasonTable table = seasonTable(meetings, offeredFeatures({.postIndicators = false}));
    const auto fitted = fitModel(table, meetings.size(), {});
    ASSERT_TRUE(std::holds_alternative<ModelFit>(fitted)) << std::get<Refusal>(fitted).message;
    const LogitFit& fit = std::get<ModelFit>(fitted).logit;
    std::vector<std::string> leftOut;
    for (const LeftOutColumn& left : fit.leftOut) {
        EXPECT_EQ(left.reason, LeftOutReason::NoVariation);
        leftOut.push_back(featureName(table.features[static_cast<std::size_t>(left.column)]));
    }
    EXPECT_EQ(leftOut, (std::vector<std::string>{"kennel", "kennel_missing"}));
    EXPECT_EQ(fit.columns.size(), 16u);
}

TEST(LogitFit, RefusesWhatCannotBeFitted) {
    auto oneMeeting = synthetic::typicalSeason(1);
    oneMeeting.races = 2;
    auto noWinner = synthetic::season(synthetic::typicalSeason(2));
    for (Meeting& meeting : noWinner)
        for (Race& race : meeting.races)
            for (Runner& runner : race.runners) runner.won = false;
    auto allAlike = synthetic::season(synthetic::typicalSeason(2));
    for (Meeting& meeting : allAlike)
        for (Race& race : meeting.races)
            for (Runner& runner : race.runners) {
                runner.rated.ratings.fill(handicap::kMissingRating);
                runner.rated.missing.fill(true);
            }
    struct Case {
        const char* name;
        std::vector<Meeting> meetings;
        FitOptions options;
        std::string message;
    };
    const Case cases[] = {
        {"fewer races than features", synthetic::season(oneMeeting), {}, "2 races are fewer than the "},
        {"no winner", noWinner, {}, "no race with a winner to fit"},
        {"no feature varies", allAlike, {{}, {false}, false}, "no feature varies within a race to fit"},
        {"too few iterations",
         synthetic::season(synthetic::typicalSeason(20)),
         {{kDefaultPenalty, 2}, {}, false},
         "the fit did not converge in 2 iterations (the last change in log-likelihood was "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeasonTable table = seasonTable(c.meetings, offeredFeatures(c.options.features));
        const auto fitted = fitModel(table, c.meetings.size(), c.options);
        ASSERT_TRUE(std::holds_alternative<Refusal>(fitted));
        EXPECT_EQ(std::get<Refusal>(fitted).message.substr(0, c.message.size()), c.message);
    }
}

}  // namespace
}  // namespace quendal::model
