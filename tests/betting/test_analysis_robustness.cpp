// Every analysis over many odd score tables: dog counts from below 0 to above
// 16, margins of every size, races run one after another so that labels of
// an earlier race are left behind. No bet may name a dog its race lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>

#include "tests/betting/test_analysis_fixture.h"

namespace quendal::betting {
namespace {

// The whole numbers standing in a text ("12- 3 BOX" gives 12 and 3).
std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> numbers;
    std::string spaced = text;
    for (char& c : spaced)
        if (c < '0' || c > '9') c = ' ';
    std::istringstream in(spaced);
    for (int n; in >> n;) numbers.push_back(n);
    return numbers;
}

class RobustnessTest : public ::testing::Test, public test_support::AnalysisFixture {
protected:
    std::mt19937 random{20240601};

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void randomTable() {
        for (int slot = 1; slot <= kRaceSlots; ++slot) {
            ScoreTable& t = table;
            t.onFile[slot] = true;
            t.dogCount[slot] = static_cast<std::int16_t>(pick(-2, 18));
            const int dogs = std::clamp<int>(t.dogCount[slot], 0, kMaxDogs);
            std::vector<int> order(static_cast<std::size_t>(dogs));
            std::iota(order.begin(), order.end(), 1);
            std::shuffle(order.begin(), order.end(), random);
            for (int k = 1; k <= kMaxDogs; ++k) {
                t.rankedDog[slot][k] =
                    static_cast<std::int16_t>(k <= dogs ? order[static_cast<std::size_t>(k - 1)] : 0);
                t.margin[slot][k] = static_cast<std::int16_t>(pick(0, 3) == 0 ? pick(-50, 40) : pick(0, 11));
                t.dogName[slot][k] = "Dog";
            }
        }
    }
    int dogsOf(int race) const { return std::clamp<int>(table.dogCount[race], 0, kMaxDogs); }

    void expectDogsOf(int race, const std::string& text) {
        for (int n : numbersIn(text)) {
            EXPECT_GE(n, 1) << text;
            EXPECT_LE(n, dogsOf(race)) << text << " in race " << race;
        }
    }
};

TEST_F(RobustnessTest, BetsNameOnlyDogsOfTheirRace) {
    printerOnly();
    for (int round = 0; round < 100; ++round) {
        randomTable();
        for (int race = 1; race <= kRaceSlots; ++race) {
            select(race);
            const Decision wps = decide('A');
            // The odds (" at odds 4-1 or better", " at 5-1 odds ...") name no dog.
            for (const auto& line : reportLines(wps)) expectDogsOf(race, line.substr(0, line.find(" at ")));
            for (const std::string& body : {exactaBody(), quinellaBody()}) expectDogsOf(race, body);
            expectDogsOf(race, trifectaBody());
            for (const auto& line : block) expectDogsOf(race, line);
            EXPECT_LE(carried.contenderCount, std::max(dogsOf(race), 0));

            if (race <= kRaceSlots - 1) {
                const std::string body = dailyDoubleBody();
                if (body.rfind("Do NOT", 0) != 0) {
                    for (std::size_t p = 0; p + 5 <= body.size(); p += 7) {
                        expectDogsOf(race, body.substr(p, 2));
                        expectDogsOf(race + 1, body.substr(p + 3, 2));
                    }
                }
            }
            if (race <= kRaceSlots - 5) {
                for (const auto& line : picSixBody()) {
                    if (line.rfind("Race ", 0) != 0) continue;
                    const int r = std::stoi(line.substr(5, 2));
                    expectDogsOf(r, line.substr(9));
                }
            }
            // The whole reports through the frame, on the printer.
            for (char letter : {'A', 'B', 'C', 'D', 'E', 'F'}) report(letter);
        }
    }
}

}  // namespace
}  // namespace quendal::betting
