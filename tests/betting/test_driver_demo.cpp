// The bundled demo races: they load whole, and across them every analysis
// recommends a bet somewhere and refuses one somewhere.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "betting/race_files.h"
#include "tests/betting/test_analysis_fixture.h"

namespace quendal::betting {
namespace {

// Copies the bundled demo races into a temporary folder, loads and ranks them, and runs single
// analyses over them with the output going to the printer. A refusal is recognised by its wording
// among the printed lines. The expected values are tied to the demo scores, so a change to those
// files or to the limits of an analysis can shift them.
const std::filesystem::path kDemoRaces = std::filesystem::path(QUENDAL_DEMO_DIR) / "betting";

struct DemoTest : ::testing::Test, test_support::AnalysisFixture {
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(kDemoRaces)) {
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename().string());
        }
        // Loading comes before ranking, since the ranking works on the loaded scores. It also
        // deletes empty race files, one reason to work on copies.
        loadRaceFiles(module, table);
        rankScores(table);
        printerOnly();
    }

    // Whether the analysis of `letter` for `slot` refuses to bet.
    bool refuses(char letter, int slot) {
        // The printout grows over all calls in a test. Without this mark a refusal printed for
        // slot 2 would be found again for slot 3.
        const std::size_t before = machine.printed().size();
        select(slot);
        report(letter);
        const std::string_view refusal = letter == 'A'                    ? "Do not bet WIN -- too close"
                                         : letter == 'B' || letter == 'F' ? "Do NOT bet -- too close to call."
                                                                          : "Too close to call";
        bool refused = false;
        for (std::size_t i = before; i < machine.printed().size(); ++i) {
            refused = refused || machine.printed()[i].find(refusal) != std::string::npos;
        }
        return refused;
    }
};

TEST_F(DemoTest, RacesLoadWhole) {
    EXPECT_EQ(readIndexText(folder / "BET000.DAT"), "Riverside Park, Saturday 13 June");
    for (int s = 1; s <= kRaceSlots; ++s) {
        EXPECT_EQ(table.onFile[s], s <= 10) << s;
        if (!table.onFile[s]) continue;
        EXPECT_EQ(table.dogCount[s], s == 4 ? 10 : s == 7 ? 12 : 8) << s;
        for (int i = 1; i <= table.dogCount[s]; ++i) EXPECT_FALSE(table.dogName[s][i].empty()) << s;
    }
    EXPECT_EQ(table.scoreMultiplier, 8);
    // The table gives the dog's number for a race and a rank, so the tenth dog in the file of race
    // 4 ranks first.
    EXPECT_EQ(table.rankedDog[4][1], 10);
    EXPECT_EQ(table.rankedDog[7][1], 11);
    // Four dogs tie for second: they keep their post order.
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(table.rankedDog[7][k], (std::array{3, 9, 10, 12})[k - 2]) << k;
}

// The last slot leaves room for the races a bet spans: B from slot 9 uses 9 and 10, F from slot 5
// uses 5 to 10. Each refused set is neither empty nor complete; F bets only from slot 1.
TEST_F(DemoTest, EveryAnalysisBetsSomewhereAndRefusesSomewhere) {
    struct Case {
        char letter;
        int lastSlot;
        std::set<int> refused;
    } cases[] = {
        {'A', 10, {2, 9}}, {'B', 9, {6, 7}}, {'C', 10, {5}},
        {'D', 10, {5, 7}}, {'E', 10, {6}},   {'F', 5, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        std::set<int> refused;
        for (int s = 1; s <= c.lastSlot; ++s) {
            if (refuses(c.letter, s)) refused.insert(s);
        }
        EXPECT_EQ(refused, c.refused) << c.letter;
    }
}

}  // namespace
}  // namespace quendal::betting
