// Races' results recovered from their runners' later form lines: what a
// later line tells, and each reason a race is left without results.
#include <gtest/gtest.h>

#include "formats/guide_recovery.h"
#include "tests/formats/guide_fixture.h"

namespace quendal::formats {
namespace {

using test::firstStarterRow;
using test::guideCsv;
using test::readGuide;
using test::runRow;

constexpr std::string_view kCard = "Race 1 - AP_K - 01 July 2025.csv";
constexpr std::string_view kSecondRace = "Race 2 - AP_K - 01 July 2025.csv";
constexpr std::string_view kLater = "Race 4 - MOUNT - 08 July 2025.csv";
constexpr std::string_view kLaterStill = "Race 2 - MOUNT - 15 July 2025.csv";

// A later run on the card's day at Angle Park.
std::string cardDayRun(std::string_view dog, int place, std::string_view winnerOrSecond,
                       std::string_view price, std::string_view track = "AP/K", int distance = 525) {
    return runRow(dog, place, 3, distance, "2025-07-01", track, "Grade 5", winnerOrSecond, price);
}

::testing::AssertionResult recover(const std::vector<std::pair<std::string_view, std::string>>& files,
                                   std::vector<RaceRecovery>& recoveries) {
    std::vector<FormGuide> guides(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (auto read = readGuide(files[i].first, files[i].second, guides[i]); !read) return read;
    recoveries = recoverResults(guides);
    return ::testing::AssertionSuccess();
}

const std::string kCardCsv = guideCsv({firstStarterRow("1. Alpha"), firstStarterRow("2. Bravo"),
                                       firstStarterRow("3. Charlie"), firstStarterRow("5. Echo")});

TEST(GuideRecovery, OneLaterLineOfAnyRunnerTellsTheWinnerAndTheWinnersLineItsSecond) {
    std::vector<RaceRecovery> recoveries;
    ASSERT_TRUE(recover({{kCard, kCardCsv},
                         {kLater, guideCsv({cardDayRun("1. Bravo", 3, "ALPHA", "6.5"),
                                            cardDayRun("2. Alpha", 1, "Echo", "2.4")})}},
                        recoveries));
    const RaceRecovery& race = recoveries[0];
    ASSERT_FALSE(race.unrecovered) << unrecoveredText(*race.unrecovered);
    EXPECT_EQ(race.track, "AP/K");  // the TRACK code of a meeting whose file names it AP_K
    EXPECT_EQ(race.distance, 525);
    EXPECT_EQ(race.grade, "Grade 5");
    ASSERT_EQ(race.places.size(), 4u);
    const std::optional<int> places[] = {1, 3, std::nullopt, 2};
    const std::optional<double> prices[] = {2.4, 6.5, std::nullopt, std::nullopt};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(race.places[i].place, places[i]) << "rug " << race.places[i].rug;
        EXPECT_EQ(race.places[i].startingPrice, prices[i]) << "rug " << race.places[i].rug;
    }
    EXPECT_EQ(recoveries[1].unrecovered, Unrecovered::NoWinnerNamed);  // the later card's own race
}

TEST(GuideRecovery, LeavesARaceWithoutResultsWhereTheLaterLinesDoNotSettleIt) {
    struct Case {
        std::string_view what;
        std::vector<std::string> later;  // the later guide's rows
        std::optional<Unrecovered> expected;
    } cases[] = {
        {"no later line", {firstStarterRow("1. Alpha")}, Unrecovered::NoWinnerNamed},
        {"a line at another track that day",
         {cardDayRun("1. Alpha", 2, "Bravo", "3.0", "SAN")},
         Unrecovered::NoWinnerNamed},
        {"two runners name two winners",
         {cardDayRun("1. Alpha", 2, "Bravo", "3.0"), cardDayRun("2. Charlie", 3, "Echo", "8.0")},
         Unrecovered::LinesDisagree},
        {"two runners name two distances",
         {cardDayRun("1. Alpha", 2, "Bravo", "3.0", "AP/K", 525),
          cardDayRun("2. Charlie", 3, "Bravo", "8.0", "AP/K", 342)},
         Unrecovered::LinesDisagree},
        {"the winner's line names a second placed otherwise",
         {cardDayRun("1. Bravo", 1, "Alpha", "3.0"), cardDayRun("2. Alpha", 4, "Bravo", "8.0")},
         Unrecovered::LinesDisagree},
        {"the winner's line names a second beside another whose own line says second",
         {cardDayRun("1. Bravo", 1, "Alpha", "3.0"), cardDayRun("2. Charlie", 2, "Bravo", "8.0")},
         Unrecovered::LinesDisagree},
        {"a winner who is not a runner",
         {cardDayRun("1. Alpha", 2, "Zulu", "3.0")},
         Unrecovered::WinnerNotRunner},
        {"the winner's own line agrees",
         {cardDayRun("1. Alpha", 2, "Bravo", "3.0"), cardDayRun("2. Bravo", 1, "Alpha", "2.0")},
         std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<RaceRecovery> recoveries;
        ASSERT_TRUE(recover({{kCard, kCardCsv}, {kLater, guideCsv(c.later)}}, recoveries)) << c.what;
        EXPECT_EQ(recoveries[0].unrecovered, c.expected) << c.what;
    }
}

TEST(GuideRecovery, ReadsOneRunCopiedIntoTwoLaterGuidesOnceAndRefusesCopiesThatDiffer) {
    for (const int placeInSecondCopy : {3, 4}) {
        std::vector<RaceRecovery> recoveries;
        ASSERT_TRUE(
            recover({{kCard, kCardCsv},
                     {kLater, guideCsv({cardDayRun("1. Bravo", 3, "Alpha", "6.5")})},
                     {kLaterStill, guideCsv({cardDayRun("3. Bravo", placeInSecondCopy, "Alpha", "6.5")})}},
                    recoveries));
        if (placeInSecondCopy == 3)
            EXPECT_FALSE(recoveries[0].unrecovered);
        else
            EXPECT_EQ(recoveries[0].unrecovered, Unrecovered::LinesDisagree);
    }
}

TEST(GuideRecovery, AReserveEnteredInSeveralRacesGoesToTheRaceOfTheWinnerItNames) {
    // Reserve is entered in races 1 and 2 and ran in race 2, won by Golf.
    const std::string race1 =
        guideCsv({firstStarterRow("1. Alpha"), firstStarterRow("2. Bravo"), firstStarterRow("9. Reserve")});
    const std::string race2 =
        guideCsv({firstStarterRow("1. Foxtrot"), firstStarterRow("2. Golf"), firstStarterRow("9. Reserve")});
    std::vector<RaceRecovery> recoveries;
    ASSERT_TRUE(recover({{kCard, race1},
                         {kSecondRace, race2},
                         {kLater, guideCsv({cardDayRun("1. Reserve", 2, "Golf", "5.0"),
                                            cardDayRun("2. Alpha", 3, "Bravo", "4.0")})}},
                        recoveries));
    ASSERT_FALSE(recoveries[0].unrecovered);
    EXPECT_EQ(recoveries[0].places[2].place, std::nullopt) << "the reserve did not run in race 1";
    ASSERT_FALSE(recoveries[1].unrecovered);
    EXPECT_EQ(recoveries[1].places[1].place, 1);
    EXPECT_EQ(recoveries[1].places[2].place, 2);
}

TEST(GuideRecovery, NeverChoosesBetweenTwoRacesTheLaterLinesCouldBe) {
    // Golf and Reserve are entered in both races: Reserve's line could be either.
    const std::string twice = guideCsv({firstStarterRow("1. Golf"), firstStarterRow("9. Reserve")});
    std::vector<RaceRecovery> recoveries;
    ASSERT_TRUE(recover({{kCard, twice},
                         {kSecondRace, twice},
                         {kLater, guideCsv({cardDayRun("1. Reserve", 2, "Golf", "5.0")})}},
                        recoveries));
    EXPECT_EQ(recoveries[0].unrecovered, Unrecovered::TwoRacesPossible);
    EXPECT_EQ(recoveries[1].unrecovered, Unrecovered::TwoRacesPossible);

    // Each race's own runner names the same race (Golf, entered in both, winning it).
    const std::string first = guideCsv({firstStarterRow("1. Golf"), firstStarterRow("2. Alpha")});
    const std::string second = guideCsv({firstStarterRow("1. Golf"), firstStarterRow("2. Bravo")});
    ASSERT_TRUE(recover({{kCard, first},
                         {kSecondRace, second},
                         {kLater, guideCsv({cardDayRun("1. Alpha", 2, "Golf", "5.0"),
                                            cardDayRun("2. Bravo", 3, "Golf", "7.0")})}},
                        recoveries));
    EXPECT_EQ(recoveries[0].unrecovered, Unrecovered::TwoRacesPossible);
    EXPECT_EQ(recoveries[1].unrecovered, Unrecovered::TwoRacesPossible);
}

}  // namespace
}  // namespace quendal::formats
