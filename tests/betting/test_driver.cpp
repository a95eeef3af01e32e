// Whole runs of the betting program on a headless machine: start-up, the
// no-races path, the confirmations, results run twice and the hand-over to MENU.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "betting/betting_program.h"
#include "tests/betting/test_driver_support.h"

namespace quendal::betting {
namespace {

using quendal::test_support::writeFile;
using test_support::centred;
using test_support::fileRaces;

// Runs the complete betting program from start-up on a machine without a real screen or keyboard,
// fed by a script of keys, and checks screen rows, printed lines and the hand-over. Each call of
// run() builds a new machine over the same temporary folder, so files written or deleted carry
// over to the next run while screen and printer start empty. When the script runs out the program
// stops where it waits for a key, and that is how the tests look at a page in the middle of a run.
const std::string kSeparator = " " + std::string(78, '=');

struct BettingRunTest : ::testing::Test {
    quendal::test_support::TempFolder folder;
    std::unique_ptr<HeadlessMachine> machine;

    // A fixed disk: no disk swap prompts.
    void SetUp() override {
        quendal::test_support::putMenuExe(folder.path());
        writeFile(folder / "CONFIG.FIL", "C\r\nC\r\n");
    }

    // Replaces the machine of the run before, so row() and separators() speak of the latest run
    // only. Until the first call the pointer is null and neither may be used.
    quendal::test_support::RunResult run(std::string_view keys) {
        machine = std::make_unique<HeadlessMachine>(folder.path(), keys);
        return quendal::test_support::runHeadless(*machine, &bettingMain);
    }
    std::string row(int r) { return quendal::test_support::row(*machine, r); }
    // Compares only the start of the row, because a typed key may follow the prompt. Blanks at the
    // end of a prompt still count for centring: "Continue?  " is placed by its 11 characters,
    // though the last two are stripped before the comparison.
    bool rowStartsWith(int r, std::string_view prompt) { return row(r).starts_with(centred(prompt)); }
    long separators() {
        const auto& lines = machine->printed();
        return std::count(lines.begin(), lines.end(), kSeparator);
    }
};

TEST_F(BettingRunTest, NoRaceIndexGoesBackToMenu) {
    EXPECT_EQ(run("").handedOverTo, "");
    EXPECT_EQ(row(2), centred("Quendal -- Betting Analysis"));
    EXPECT_EQ(row(7), centred("You don't have any races filed to BET."));
    EXPECT_EQ(row(10), centred("Returning to Menu..."));
    EXPECT_TRUE(rowStartsWith(22, "Press any key... "));
    EXPECT_EQ(run("x").handedOverTo, "C:MENU");
}

// An index of zero bytes counts as no index, even with a good race in slot 1.
TEST_F(BettingRunTest, AnEmptyRaceIndexIsDeletedAndMeansNoRaces) {
    writeFile(folder / "BET000.DAT", "");
    writeFile(folder / "BET001.DAT", test_support::raceOf(4));
    EXPECT_EQ(run("").status, 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "BET000.DAT"));
    EXPECT_EQ(row(7), centred("You don't have any races filed to BET."));
}

// The x, Up and Enter leave the question standing, so the first run ends with it still on screen.
// The index file holds "Wentworth Park 12 June,more", and only its first field is shown.
TEST_F(BettingRunTest, IndexConfirmationTakesOnlyYOrN) {
    fileRaces(folder.path(), {1, 2, 5});
    run("x{UP}{ENTER}");
    EXPECT_EQ(row(5), centred("Races on file from Wentworth Park 12 June"));
    EXPECT_TRUE(rowStartsWith(7, "Continue?  "));
    EXPECT_EQ(run("x{UP}{ENTER}n").handedOverTo, "C:MENU");
}

TEST_F(BettingRunTest, RacesFoundListsTheSlotsOnFile) {
    fileRaces(folder.path(), {1, 2, 5});
    writeFile(folder / "BET003.DAT", "");
    run("y");
    EXPECT_TRUE(quendal::test_support::matchesGoldenScreen(machine->screen(), "betting-races-found"));
    EXPECT_FALSE(std::filesystem::exists(folder / "BET003.DAT"));
    EXPECT_EQ(run("yx{F1}n").handedOverTo, "C:MENU");
}

// One more key per run moves one page further: the races found, the options, then the offer to run
// again. With no race on file the selection page asks nothing and needs no key in the script.
TEST_F(BettingRunTest, AnIndexWithoutRacesGoesStraightToTheOptions) {
    fileRaces(folder.path(), {});
    run("y");
    EXPECT_EQ(row(5), centred("The following races were found."));
    EXPECT_EQ(row(7), "");
    run("yy");
    EXPECT_EQ(row(5), centred("Results options"));
    // Dispatch has nothing to do: no separator, straight to the question.
    run("yy2{ENTER}");
    EXPECT_TRUE(rowStartsWith(5, "Run results again?  "));
    EXPECT_TRUE(machine->printed().empty());
}

TEST_F(BettingRunTest, ResultsRunAgainWithTheSameSelections) {
    fileRaces(folder.path(), {2, 3});
    // Race 2: Win/Place/Show; race 3: nothing. Printer only, then both with
    // one page to continue, then leave.
    const auto result = run("yyA{ENTER}{ENTER}2{ENTER}y3{ENTER}cn");
    EXPECT_EQ(result.handedOverTo, "C:MENU");
    EXPECT_TRUE(machine->scriptUsedUp());
    // Two races are on file and each gets a separator in both runs, the unselected race 3 too: 2 x
    // 2 = 4.
    EXPECT_EQ(separators(), 4);
    const auto& lines = machine->printed();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), kSeparator);
    // The second run printed what the first did, from the same selections.
    const std::vector<std::string> first(lines.begin(), lines.begin() + static_cast<long>(lines.size() / 2));
    const std::vector<std::string> second(lines.begin() + static_cast<long>(lines.size() / 2), lines.end());
    EXPECT_EQ(first, second);
    EXPECT_GT(lines.size(), 4u);  // the analysis wrote between the separators
}

// The answers A and A are given first, then Up returns from the options to race 2. A bare Enter
// replaces the stored A with an empty answer instead of keeping it.
TEST_F(BettingRunTest, UpInTheOptionsAsksEveryRaceAgain) {
    fileRaces(folder.path(), {2, 3});
    run("yyA{ENTER}A{ENTER}{UP}{ENTER}{ENTER}2{ENTER}n");
    EXPECT_EQ(machine->handedOverTo(), "C:MENU");
    // Both races answered again with Enter: only the separators are printed.
    EXPECT_EQ(machine->printed(), (std::vector<std::string>{kSeparator, kSeparator}));
}

TEST_F(BettingRunTest, SwapsToTheDataDiskAndBack) {
    writeFile(folder / "CONFIG.FIL", "A\r\nA\r\n");
    std::filesystem::create_directory(folder / "A");
    // The machine keeps drive A: in the subfolder A, so the race files must lie there and not in
    // the folder itself.
    fileRaces(folder / "A", {1});
    run("");
    EXPECT_EQ(row(15), centred("Please remove the program disk,"));
    EXPECT_EQ(row(17), centred("and put the data disk in Drive A:"));
    // The n declines at the index page. Leaving also needs a disk swap, so this run stops at the
    // request to take the data disk out, and the next one answers that as well.
    run("{IDLE} n");  // asked once only, then the program disk back
    EXPECT_EQ(row(15), centred("Please remove the data disk,"));
    const auto result = run("{IDLE} n{IDLE} ");
    EXPECT_EQ(result.handedOverTo, "A:MENU");
}

// A printer that fails every line, saying why (or not).
class FailingPrinter : public HeadlessMachine {
public:
    FailingPrinter(const std::filesystem::path& folder, std::string_view keys, std::string problem)
        : HeadlessMachine(folder, keys), problem_(std::move(problem)) {}
    bool printLine(std::string_view) override {
        // A failure without a reason leaves the flag down. The caller then learns of it only from
        // the false that is returned.
        failed_ = !problem_.empty();
        return false;
    }
    void endPrinting() override { ++runsEnded; }
    // Empty until a line has failed. The view points into problem_, so it must not outlive the
    // printer.
    std::string_view printerProblem() const override { return failed_ ? problem_ : std::string_view(); }
    int runsEnded = 0;

private:
    std::string problem_;
    bool failed_ = false;
};

TEST_F(BettingRunTest, APrinterFailureIsShownBeforeGoingOn) {
    fileRaces(folder.path(), {2, 3});
    const std::pair<std::string, std::string> cases[] = {
        {"PRINTER.TXT cannot be written: it is a folder", "PRINTER.TXT cannot be written: it is a folder"},
        {"", "The printer could not print the results."},  // no reason given
    };
    for (const auto& [problem, message] : cases) {
        // The script ends right after the option is chosen, which leaves the failure message on
        // screen waiting for its key.
        FailingPrinter printer(folder.path(), "yyA{ENTER}{ENTER}2{ENTER}", problem);
        quendal::test_support::runHeadless(printer, &bettingMain);
        EXPECT_EQ(printer.runsEnded, 1);
        EXPECT_EQ(quendal::test_support::row(printer, 20), centred(message));
        EXPECT_TRUE(quendal::test_support::row(printer, 22).starts_with(centred("Press any key... ")))
            << message;
        // The key goes on to the offer to run the results again.
        FailingPrinter again(folder.path(), "yyA{ENTER}{ENTER}2{ENTER}x", problem);
        quendal::test_support::runHeadless(again, &bettingMain);
        EXPECT_TRUE(quendal::test_support::row(again, 5).starts_with(centred("Run results again?  ")))
            << message;
        EXPECT_EQ(quendal::test_support::row(again, 20), "");
    }
}

// The keys make three output runs: screen only, printer only, and both. The screen run prints
// nothing and so has no failure to dismiss, while the other two need an x for the message. The
// count of 3 shows that the run without printing is ended too.
TEST_F(BettingRunTest, EveryOutputRunEndsThePrintersRun) {
    fileRaces(folder.path(), {2});
    FailingPrinter printer(folder.path(), "yyA{ENTER}1{ENTER}cy2{ENTER}xy3{ENTER}cxn", "");
    EXPECT_EQ(quendal::test_support::runHeadless(printer, &bettingMain).handedOverTo, "C:MENU");
    EXPECT_EQ(printer.runsEnded, 3);
}

}  // namespace
}  // namespace quendal::betting
