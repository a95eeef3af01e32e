// The analyses as the dispatch runs them over races read from files: one
// separator per race on file, the reports in race and letter order, the same
// output on every run, and the printer copy alike whether or not the screen
// is shown too.
#include <gtest/gtest.h>

#include <algorithm>

#include "betting/betting_program.h"
#include "betting/race_files.h"
#include "tests/betting/test_analysis_fixture.h"

namespace quendal::betting {
namespace {

const std::string kSeparator = " " + std::string(78, '=');

class SessionTest : public ::testing::Test, public test_support::AnalysisFixture {
protected:
    void SetUp() override {
        using quendal::test_support::writeFile;
        // Eight races of eight dogs (every score is multiplied by 8); race 7
        // has dogs numbered up to 12, race 5 has none.
        const char* races[] = {
            "8\r\nAce,40\r\nBolt,12\r\nComet,30\r\nDart,2\r\nEcho,29\r\nFlash,5\r\nGale,1\r\nHaze,0\r\n",
            "8\r\nIvy,10,Jet,11,Kite,12,Lark,13,Mist,14,Nova,15,Opal,16,Pip,17\r\n",
            "8\r\nQuill,3,Rex,50,Sky,48,Tide,20,Umber,1,Vale,2,Wisp,44,Xeno,0\r\n",
            "8\r\n\"Yarra, Jr\",9,Zip,8,Amber,7,Blaze,6,Cinder,5,Dusk,4,Ember,3,Fern,2\r\n",
            "0\r\n",
            "8\r\nGlint,20,Hope,1,Iris,2,Jade,3,Kes,4,Luna,5,Moss,6,Nell,7\r\n",
            "12\r\nOak,1,Pike,2,Quay,3,Rook,4,Sage,5,Tarn,6,Umbra,7,Vim,8,Wren,9,Xylo,10,Yew,30,Zest,29\r\n",
            "8\r\nAsh,50,Birch,5,Cedar,5,Dale,5,Elm,5,Fir,5,Gorse,5,Holly,5\r\n",
        };
        writeFile(folder / "BET000.DAT", "Test meeting\r\n");
        for (int slot = 1; slot <= 8; ++slot) writeFile(folder / raceFileName(slot), races[slot - 1]);
        program.enter(BettingProgram::Page::Loading);
        program.storeSelection(1, "ABCDEF");
        program.storeSelection(2, "FB");
        program.storeSelection(4, "BA");  // the second race of its pair has no dogs
        program.storeSelection(5, "ACE");
        program.storeSelection(7, "CDE");
        program.storeSelection(8, "AAF");  // Pic Six past the last race on file
    }

    BettingProgram program{machine};

    // The results with the option typed.
    void results(std::string_view option) {
        machine.addKeys(std::string(option) + "{ENTER}");
        program.enter(BettingProgram::Page::Options);
        program.enter(BettingProgram::Page::Results);
    }

    std::vector<std::string> printerRun() {
        const std::size_t before = machine.printed().size();
        results("2");
        return {machine.printed().begin() + static_cast<long>(before), machine.printed().end()};
    }
};

TEST_F(SessionTest, PrinterGetsASeparatorPerRaceAndTheReportsInOrder) {
    const std::vector<std::string> first = printerRun();
    EXPECT_EQ(std::count(first.begin(), first.end(), kSeparator), 8);
    const std::vector<std::string> known{"WIN, PLACE, SHOW", "DAILY DOUBLE", "EXACTA",
                                         "QUINELLA",         "TRIFECTA",     "PIC SIX"};
    std::vector<std::string> titles;
    for (const auto& line : first) {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        if (std::find(known.begin(), known.end(), line.substr(start)) != known.end())
            titles.push_back(line.substr(start));
    }
    const std::vector<std::string> expected{
        "WIN, PLACE, SHOW", "DAILY DOUBLE",     "EXACTA",           "QUINELLA",     "TRIFECTA",
        "PIC SIX",          "PIC SIX",          "DAILY DOUBLE",     "DAILY DOUBLE", "WIN, PLACE, SHOW",
        "WIN, PLACE, SHOW", "EXACTA",           "TRIFECTA",         "EXACTA",       "QUINELLA",
        "TRIFECTA",         "WIN, PLACE, SHOW", "WIN, PLACE, SHOW", "PIC SIX"};
    EXPECT_EQ(titles, expected);
    const auto has = [&](std::string_view text) {
        return std::any_of(first.begin(), first.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("Do NOT bet -- no dogs in race # 5."));
    EXPECT_TRUE(has("Do NOT bet -- no dogs in race # 9."));
    EXPECT_TRUE(has("Too few dogs in this race to bet"));
    EXPECT_TRUE(has("Yarra, Jr"));

    // Running the results again gives the same output.
    EXPECT_EQ(printerRun(), first);
}

TEST_F(SessionTest, BothGivesThePrinterTheSameAndAsksOnceAPage) {
    const std::vector<std::string> printerOnly = printerRun();
    const std::size_t before = machine.printed().size();
    // Nineteen pages; a P on each is refused, C moves on.
    std::string keys;
    for (int page = 0; page < 19; ++page) keys += "PC";
    machine.addKeys("3{ENTER}" + keys);
    program.enter(BettingProgram::Page::Options);
    program.enter(BettingProgram::Page::Results);
    EXPECT_TRUE(machine.scriptUsedUp());
    const std::vector<std::string> again(machine.printed().begin() + static_cast<long>(before),
                                         machine.printed().end());
    EXPECT_EQ(again, printerOnly);
    EXPECT_EQ(row(7), test_support::shownAs("PIC SIX"));
}

}  // namespace
}  // namespace quendal::betting
