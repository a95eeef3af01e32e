// The exchange's winners and prices added to a meeting's results, and the
// disagreements it refuses.
#include <gtest/gtest.h>

#include "formats/exchange_results.h"

namespace quendal::formats {
namespace {

constexpr std::string_view kPricesFile = "dwbfgreyhoundwin03012027.csv";

// Two races at Romford; Night Owl is scratched.
const std::string kForm =
    "race,post,dog,scratched\n"
    "1,1,Blue Arrow,\n1,2,Swift Lad,\n1,3,Night Owl,Y\n1,4,Gold Dust,\n"
    "2,1,Dusty Road,\n2,2,Red Comet,\n2,3,Iron Duke,\n";

ExchangeRace race(int offMinutes, std::vector<ExchangeRunner> runners) {
    ExchangeRace race;
    race.track = "Romford";
    race.day = {2027, 1, 3};
    race.offMinutes = offMinutes;
    race.runners = std::move(runners);
    return race;
}

ExchangeRunner runner(int line, int trap, std::string name, bool won, std::string price) {
    ExchangeRunner runner;
    runner.line = line;
    runner.trap = trap;
    runner.name = std::move(name);
    runner.won = won;
    runner.startingPriceText = price;
    if (!price.empty()) runner.startingPrice = std::stod(price);
    return runner;
}

const std::vector<ExchangeRace> kRaces{
    race(18 * 60 + 33, {runner(2, 1, "BLUE ARROW", false, "4.4"), runner(3, 2, "Swift  Lad", true, "2.1")}),
    race(18 * 60 + 49, {runner(4, 1, "Dusty Road", false, ""), runner(5, 3, "Iron Duke", true, "5.5")}),
};

Checked<std::string> merged(std::optional<std::string_view> results, const std::vector<ExchangeRace>& races) {
    auto form = handicap::readForm(kForm, "form.csv");
    if (const auto* refusal = std::get_if<Refusal>(&form)) return *refusal;
    std::vector<const ExchangeRace*> order;
    for (const ExchangeRace& r : races) order.push_back(&r);
    return resultsWithExchange(std::get<handicap::Form>(form), results, "results.csv", order, kPricesFile);
}

TEST(ExchangeResults, GivesEachRaceItsWinnerAndEachRunnerItsPrice) {
    auto bytes = merged(std::nullopt, kRaces);
    ASSERT_TRUE(std::holds_alternative<std::string>(bytes)) << describe(std::get<Refusal>(bytes));
    EXPECT_EQ(std::get<std::string>(bytes),
              "race,post,finish,dog,odds\n"
              "1,1,,Blue Arrow,4.4\n"
              "1,2,1,Swift Lad,2.1\n"
              "1,4,,Gold Dust,\n"
              "2,1,,Dusty Road,\n"
              "2,2,,Red Comet,\n"
              "2,3,1,Iron Duke,5.5\n");
}

TEST(ExchangeResults, KeepsThePlacesAndColumnsOfTheResultsThere) {
    auto bytes =
        merged("race,trap,place,sp,track,dist\n1,1,2,5/2,WON,400\n1,2,1,,WON,400\n2,2,2,3/1,,\n", kRaces);
    ASSERT_TRUE(std::holds_alternative<std::string>(bytes)) << describe(std::get<Refusal>(bytes));
    EXPECT_EQ(std::get<std::string>(bytes),
              "race,post,finish,dog,odds,track,distance\n"
              "1,1,2,Blue Arrow,4.4,WON,400\n"
              "1,2,1,Swift Lad,2.1,WON,400\n"
              "1,4,,Gold Dust,,,\n"
              "2,1,,Dusty Road,,,\n"
              "2,2,2,Red Comet,3/1,,\n"
              "2,3,1,Iron Duke,5.5,,\n");
}

TEST(ExchangeResults, RefusesWhatTheFormOrTheResultsContradict) {
    struct Case {
        std::optional<std::string> results;
        std::vector<ExchangeRace> races;
        std::string_view expected;
    } cases[] = {
        {std::nullopt,
         {kRaces[0]},
         "dwbfgreyhoundwin03012027.csv: 1 race of 2027-01-03 at \"Romford\" where the form has 2: the races "
         "are "
         "matched by their off times in order, so every race must be there"},
        {std::nullopt,
         {race(0, {runner(7, 2, "Red Comet", true, "")}), kRaces[1]},
         "dwbfgreyhoundwin03012027.csv, line 7, selection_name: \"Red Comet\" is not the form's dog at post "
         "2 of "
         "race 1 (\"Swift Lad\")"},
        {std::nullopt,
         {race(0, {runner(7, 3, "Night Owl", true, "")}), kRaces[1]},
         "dwbfgreyhoundwin03012027.csv, line 7, selection_name: \"Night Owl\" is scratched at post 3 of race "
         "1 in "
         "the form"},
        {std::nullopt,
         {race(0, {runner(7, 5, "Ghost", true, "")}), kRaces[1]},
         "dwbfgreyhoundwin03012027.csv, line 7, selection_name: \"Ghost\": the form has no post 5 of race 1"},
        {"race,post,finish\n1,2,3\n", kRaces,
         "results.csv, line 2, finish: \"3\" for \"Swift Lad\", whom dwbfgreyhoundwin03012027.csv names the "
         "winner of race 1 (line 3)"},
        {"race,post,finish\n1,1,1\n", kRaces,
         "results.csv, line 2, finish: \"Blue Arrow\" won race 1 here, and lost in "
         "dwbfgreyhoundwin03012027.csv "
         "(line 2)"},
        {"race,post,finish\n1,4,1\n", kRaces,
         "results.csv, line 2, finish: \"Gold Dust\" won race 1 here, and is not among its runners in "
         "dwbfgreyhoundwin03012027.csv, whose winner is \"Swift  Lad\" (line 3)"},
        {"race,post,finish\n1,1,1\n1,1,2\n", kRaces,
         "results.csv, line 3, post: race 1 has post 1 twice (also on line 2)"},
    };
    for (const Case& c : cases) {
        auto bytes = merged(c.results, c.races);
        ASSERT_TRUE(std::holds_alternative<Refusal>(bytes)) << c.expected;
        EXPECT_EQ(describe(std::get<Refusal>(bytes)), c.expected);
    }
}

}  // namespace
}  // namespace quendal::formats
