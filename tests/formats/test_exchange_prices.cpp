// The exchange's starting-price files: races as values, and the rows they refuse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "formats/exchange_meetings.h"
#include "formats/exchange_prices.h"
#include "tests/support/test_support.h"

namespace quendal::formats {
namespace {

constexpr std::string_view kFile = "dwbfgreyhoundwin03012027.csv";
constexpr std::string_view kHeader =
    "EVENT_ID,MENU_HINT,EVENT_NAME,EVENT_DT,SELECTION_ID,SELECTION_NAME,WIN_LOSE,BSP,PPWAP,MORNINGWAP,PPMAX,"
    "PPMIN,IPMAX,IPMIN,MORNINGTRADEDVOL,PPTRADEDVOL,IPTRADEDVOL\n";

std::string row(std::string_view event, std::string_view hint, std::string_view name, std::string_view off,
                std::string_view selection, std::string_view won, std::string_view bsp) {
    return std::string(event) + "," + std::string(hint) + "," + std::string(name) + "," + std::string(off) +
           ",77," + std::string(selection) + "," + std::string(won) + "," + std::string(bsp) +
           ",3.4,3.6,4,3,3,1.01,25.5,800,90\n";
}

// Two races at Romford (the later first in the file) and one in Australia.
const std::string kPrices =
    std::string(kHeader) +
    row("102", "Romford 3rd Jan", "A5 400m", "03-01-2027 18:49", "2. Swift Lad", "0", "4.4") +
    row("102", "Romford 3rd Jan", "A5 400m", "03-01-2027 18:49", "1. Blue Arrow", "1", "3.25") +
    row("101", "GB / Romford 3rd Jan", "OR 575m", "03-01-2027 18:33", "6. Night Owl", "0", "") +
    row("101", "GB / Romford 3rd Jan", "OR 575m", "03-01-2027 18:33", "5. Iron Duke", "0", "NaN") +
    row("101", "GB / Romford 3rd Jan", "OR 575m", "03-01-2027 18:33", "3. Dusty Road", "1", "2.5") +
    row("201", "AUS / Albion Park (AUS) 3rd Jan", "R1 331m Gr5", "03-01-2027 09:10", "1. Zoom", "1", "7");

TEST(ExchangePrices, ReadsRacesInOffTimeOrderWithTheirRunners) {
    auto read = readExchangePrices(kPrices, kFile);
    ASSERT_TRUE(std::holds_alternative<std::vector<ExchangeRace>>(read)) << describe(std::get<Refusal>(read));
    const auto& races = std::get<std::vector<ExchangeRace>>(read);
    ASSERT_EQ(races.size(), 3u);
    EXPECT_EQ(races[0].track, "Albion Park");
    EXPECT_EQ(races[0].grade, "Gr5");
    EXPECT_EQ(races[0].distance, 331);
    const ExchangeRace& first = races[1];
    EXPECT_EQ(first.event, "101");
    EXPECT_EQ(first.line, 4);
    EXPECT_EQ(first.track, "Romford");
    EXPECT_EQ(first.day, (CalendarDay{2027, 1, 3}));
    EXPECT_EQ(first.offTime, "18:33");
    EXPECT_EQ(first.offMinutes, 18 * 60 + 33);
    EXPECT_EQ(first.grade, "OR");
    EXPECT_EQ(first.distance, 575);
    ASSERT_EQ(first.runners.size(), 3u);
    EXPECT_EQ(first.runners[0].trap, 3);  // in trap order
    EXPECT_EQ(first.runners[0].name, "Dusty Road");
    EXPECT_TRUE(first.runners[0].won);
    EXPECT_EQ(first.runners[0].startingPrice, 2.5);
    EXPECT_FALSE(first.runners[2].won);
    EXPECT_EQ(first.runners[2].startingPrice, std::nullopt) << "no price struck";
    EXPECT_EQ(first.runners[1].startingPrice, std::nullopt) << "NaN: no price struck";
    EXPECT_EQ(first.runners[1].startingPriceText, "");
    EXPECT_EQ(races[2].offTime, "18:49");

    const auto romford = exchangeRacesAt(races, "ROMFORD", CalendarDay{2027, 1, 3});
    ASSERT_EQ(romford.size(), 2u);
    EXPECT_EQ(romford[0]->event, "101");
    EXPECT_TRUE(exchangeRacesAt(races, "Romford", CalendarDay{2027, 1, 4}).empty());
}

TEST(ExchangePrices, ReadsColumnNamesInEitherLetterCase) {
    std::string lower = kPrices;
    for (std::size_t i = 0; i < kHeader.size(); ++i) lower[i] = static_cast<char>(std::tolower(lower[i]));
    auto read = readExchangePrices(lower, kFile);
    ASSERT_TRUE(std::holds_alternative<std::vector<ExchangeRace>>(read));
    EXPECT_EQ(std::get<std::vector<ExchangeRace>>(read).size(), 3u);
}

TEST(ExchangePrices, RefusesARowItCannotTakeNamingItsLineAndColumn) {
    const std::string good =
        row("101", "Romford 3rd Jan", "A5 400m", "03-01-2027 18:33", "1. Blue Arrow", "1", "3.2");
    struct Case {
        std::vector<std::string> rows;
        std::string_view expected;
    } cases[] = {
        {{row("101", "Romford 3rd Jan", "1m Hcap", "03-01-2027 18:33", "Zylan", "1", "3.2")},
         ", line 2, selection_name: \"Zylan\" is not a greyhound's selection (its trap first: \"1. Dog "
         "Name\")"},
        {{row("101", "Romford 3rd Jan", "A5 400m", "2027-01-03 18:33", "1. Blue Arrow", "1", "3.2")},
         ", line 2, event_dt: \"2027-01-03 18:33\" is not an off time DD-MM-YYYY HH:MM"},
        {{row("101", "Romford", "A5 400m", "03-01-2027 18:33", "1. Blue Arrow", "1", "3.2")},
         ", line 2, menu_hint: \"Romford\" is not a meeting's track and day (\"Romford 3rd Jan\")"},
        {{good, row("101", "Romford 3rd Jan", "A5 400m", "03-01-2027 18:49", "2. Swift Lad", "0", "4")},
         ", line 3, event_dt: \"03-01-2027 18:49\" differs from \"03-01-2027 18:33\" on line 2, for the same "
         "event"},
        {{good, row("101", "Romford 3rd Jan", "A5 400m", "03-01-2027 18:33", "1. Swift Lad", "0", "4")},
         ", line 3, selection_name: \"1. Swift Lad\": the race has trap 1 \"Blue Arrow\" already (line 2)"},
        {{good, row("101", "Romford 3rd Jan", "A5 400m", "03-01-2027 18:33", "2. Swift Lad", "1", "4"),
          row("101", "Romford 3rd Jan", "A5 400m", "03-01-2027 18:33", "3. Dusty Road", "1", "5")},
         ", line 4, win_lose: a third winner of the race: a place market's file? read the win market's "
         "(dwbfgreyhoundwin)"},
        {{row("101", "Romford 3rd Jan", "2 TBP", "03-01-2027 18:33", "1. Blue Arrow", "1", "1.5")},
         ", line 2, event_name: \"2 TBP\" is a place market: read the win market's file (dwbfgreyhoundwin)"},
        {{row("101", "Romford 3rd Jan", "A5 400m", "03-01-2027 18:33", "1. Blue Arrow", "1", "1")},
         ", line 2, bsp: \"1\" is not a starting price (decimal odds above 1, or empty)"},
        {{row("101", "Romford 3rd Jan", "A5 400m", "03-01-2027 18:33", "1. Blue Arrow", "W", "3.2")},
         ", line 2, win_lose: \"W\" is not 1 (won) or 0 (lost)"},
        {{row("101", "Romford 3rd Jan", "A5 400m", "03-01-2027 18:33", "1. Bl\xFC Arrow", "1", "3.2")},
         ", line 2, SELECTION_NAME: \"1. Bl\\xFC Arrow\" is not UTF-8 text: the file looks like Latin-1 "
         "(Windows-1252), as older spreadsheets save it; save it as CSV in UTF-8"},
        {{}, ": the file has a header row but no runners"},
    };
    for (const Case& c : cases) {
        std::string csv(kHeader);
        for (const std::string& line : c.rows) csv += line;
        auto read = readExchangePrices(csv, kFile);
        ASSERT_TRUE(std::holds_alternative<Refusal>(read)) << c.expected;
        EXPECT_EQ(describe(std::get<Refusal>(read)), std::string(kFile) + std::string(c.expected));
    }
}

TEST(ExchangePrices, ReadsEachFileOnceAndRefusesOneItCannotRead) {
    test_support::TempFolder temp;
    const std::string file = (temp / "prices.csv").string(), copy = (temp / "copy.csv").string();
    test_support::writeFile(file, kPrices);
    test_support::writeFile(copy, kPrices);
    auto read = readExchangeFiles(std::vector{file, copy});
    ASSERT_TRUE(std::holds_alternative<std::vector<ExchangeFile>>(read)) << describe(std::get<Refusal>(read));
    ASSERT_EQ(std::get<std::vector<ExchangeFile>>(read).size(), 1u) << "a copy is read once";
    EXPECT_EQ(std::get<std::vector<ExchangeFile>>(read)[0].races.size(), 3u);

    const std::string fifo = (temp / "fifo.csv").string(), large = (temp / "large.csv").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    test_support::writeFile(large, kPrices + std::string(kLargestExchangeFile + 1 - kPrices.size(), '\n'));
    const std::pair<std::string, std::string_view> cases[] = {
        {fifo, ": is not a regular file (a FIFO, a device or a socket)"},
        {large, ": is larger than 16 MB, the most this file can hold"},
    };
    for (const auto& [path, expected] : cases) {
        auto refused = readExchangeFiles(std::vector{file, path});
        ASSERT_TRUE(std::holds_alternative<Refusal>(refused)) << path;
        EXPECT_EQ(describe(std::get<Refusal>(refused)), path + std::string(expected));
    }
}

// The ledger keeps odds to four decimals, above 1: a price printed finer is kept to four.
TEST(ExchangePrices, StartingPricesAsTheLedgerKeepsOdds) {
    const std::pair<const char*, const char*> cases[] = {
        {"3.25", "3.25"}, {"3.4123456", "3.4123"},  {"1.00001", "1.0001"},
        {"1e3", "1000"},  {"20000000", "20000000"},
    };
    for (const auto& [printed, odds] : cases) {
        ExchangeRunner runner;
        runner.startingPriceText = printed;
        runner.startingPrice = std::stod(printed);
        EXPECT_EQ(startingPriceOdds(runner), odds) << printed;
    }
}

}  // namespace
}  // namespace quendal::formats
