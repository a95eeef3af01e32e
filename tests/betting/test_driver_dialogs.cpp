// The analysis selection and the results options as dialogues: the checks
// of an answer and their messages, going back with Up, and the options.
#include <gtest/gtest.h>

#include "betting/betting_program.h"
#include "tests/betting/test_driver_support.h"

namespace quendal::betting {
namespace {

using test_support::centred;

// Checks the rules for answers first as plain functions over tables of cases, then the pages that
// use them. A page is run alone through enter(), and next() tells where the program would go
// without going there. When the keys run out, ScriptEnded is thrown and the waiting page stays on
// screen to be read. Answers and output options are kept in the program object between pages, so
// Loading has to come before Selection, and Options before Results.
ScoreTable tableWith(std::initializer_list<int> slots) {
    ScoreTable table;
    for (int s : slots) table.onFile[s] = true;
    return table;
}

// An empty message means the answer is accepted. Letters A to F may come in any order and repeat,
// while G must stand alone. "GH" breaks both the letter rule and the rule for G, and the letter
// rule speaks first.
TEST(Selection, ChecksInOrder) {
    // Slot 7 is left out on purpose. B needs the next slot as well, so it fails from 6, and from
    // 15 because no slot follows. F needs six in a row: from 2 it meets the gap at 7, from 10 it
    // just fits with 10 to 15, and from 11 it runs past the end.
    const ScoreTable table = tableWith({1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15});
    struct Case {
        int slot;
        std::string answer, message;
    } cases[] = {
        {1, "A", ""},
        {1, "CA", ""},
        {1, "AA", ""},
        {1, "G", ""},
        {1, "ABCDEF", ""},  // slots 1..6 on file
        {1, "AH", "Invalid selections"},
        {1, "A B", "Invalid selections"},
        {1, "1", "Invalid selections"},
        {1, "GH", "Invalid selections"},
        {1, "AG", "Invalid Combination"},
        {1, "GG", "Invalid Combination"},
        {1, "GB", "Invalid Combination"},
        {6, "B", "Insufficient races for Daily Double."},  // slot 7 missing
        {6, "BF", "Insufficient races for Daily Double."},
        {5, "B", ""},
        {2, "F", "Insufficient races for Pic Six."},  // slot 7 missing
        {8, "F", ""},
        {9, "F", ""},
        {15, "B", "Insufficient races for Daily Double."},
        {14, "B", ""},
        {10, "F", ""},
        {11, "F", "Insufficient races for Pic Six."},
        {15, "F", "Insufficient races for Pic Six."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectionProblem(table, c.slot, c.answer), c.message) << c.slot << " " << c.answer;
    }
}

// Gives the nearest lower slot on file, or the starting slot itself when there is none: 7 goes
// over the empty 6 and 5 to 4, and 3 stays 3.
TEST(Selection, SlotBefore) {
    const ScoreTable table = tableWith({3, 4, 7, 8});
    const std::pair<int, int> cases[] = {{1, 1}, {3, 3}, {4, 3}, {7, 4}, {8, 7}};
    for (auto [from, to] : cases) EXPECT_EQ(slotBefore(table, from), to) << from;
}

// 0 stands for no valid option. An answer may carry blanks or a closing point, but ".9" is not
// rounded up to 1 and ",2" is not taken as 2.
TEST(Results, Options) {
    const std::pair<std::string, int> cases[] = {
        {"1", 1}, {"2", 2},  {"3", 3}, {"2.", 2}, {"3 ", 3}, {" 3", 3}, {"1,", 1}, {"0", 0},
        {"4", 0}, {"12", 0}, {".", 0}, {"  ", 0}, {"", 0},   {".9", 0}, {",2", 0},
    };
    for (const auto& [answer, option] : cases)
        EXPECT_EQ(resultsOption(answer), option) << "'" << answer << "'";
}

struct DialogTest : ::testing::Test {
    using Page = BettingProgram::Page;
    quendal::test_support::TempFolder folder;
    // The machine needs the folder's path and the program needs the machine, so these three
    // members must stay in this order, in which they are constructed.
    HeadlessMachine machine{folder.path()};
    BettingProgram program{machine};

    std::string row(int r) { return quendal::test_support::row(machine, r); }
    // Races of six dogs in the slots, read as the loading page reads them.
    void onFile(std::initializer_list<int> slots) {
        test_support::fileRaces(folder.path(), slots);
        // Entering the page directly skips the index page with its disk prompt and confirmation,
        // so no keys are used up here.
        program.enter(Page::Loading);
    }

    // A run of its own on the same disk, with its own keys, that has read the same races.
    struct OtherRun {
        // Both members are ready before this body runs, so the races are read at once. The keys
        // stay untouched for the page under test, because loading asks for none.
        OtherRun(DialogTest& test, std::string_view keys) : machine(test.folder.path(), keys) {
            program.enter(Page::Loading);
        }
        std::string row(int r) { return quendal::test_support::row(machine, r); }

        // Declared before the program, which is constructed on it.
        HeadlessMachine machine;
        BettingProgram program{machine};
    };
};

TEST_F(DialogTest, MenuOfARace) {
    onFile({3});
    machine.addKeys("A");
    EXPECT_THROW(program.enter(Page::Selection), ScriptEnded);
    EXPECT_EQ(row(2), centred("Quendal -- Betting Analysis"));
    EXPECT_EQ(row(5), centred("Select available/desired analysis for race # 3"));
    // Columns count from 1, hence one blank less. The longest entries, such as "[A]
    // Win/Place/Show", have 18 characters; the shorter ones start in the same column and are not
    // centred on their own.
    const std::string column(static_cast<std::size_t>(Module::centredColumn(18) - 1), ' ');
    EXPECT_EQ(row(7), column + "[A] Win/Place/Show");
    EXPECT_EQ(row(8), column + "[B] Daily Double");
    EXPECT_EQ(row(12), column + "[F] Pic Six");
    EXPECT_EQ(row(13), column + "[G] SKIP this race");
    EXPECT_EQ(row(15), centred("For the Pic Six and Daily Double,"));
    EXPECT_EQ(row(16), centred("select only the first race involved."));
    // The field stands right after "Select:", the typed A in it.
    const std::string prompt = row(18);
    // The prompt is centred together with its empty field: 8 characters of "Select: " and 7 for
    // the answer make 15.
    const auto at = static_cast<std::size_t>(Module::centredColumn(15) - 1);
    EXPECT_EQ(prompt.substr(at, 9), "Select: A");
}

// Only slots on file are asked, so the five answers go to 1, 2, 4, 5 and 9. Small letters are
// stored as capitals, and G is stored as an empty answer, the same as a bare Enter.
TEST_F(DialogTest, StoresAnswersInRaceOrder) {
    onFile({1, 2, 4, 5, 9});
    machine.addKeys("ca{ENTER}{ENTER}G{ENTER}AA{ENTER}ded{ENTER}");
    program.enter(Page::Selection);
    EXPECT_EQ(program.selection(1), "CA");
    EXPECT_EQ(program.selection(2), "");
    EXPECT_EQ(program.selection(4), "");
    EXPECT_EQ(program.selection(5), "AA");
    EXPECT_EQ(program.selection(9), "DED");
}

TEST_F(DialogTest, AFailedCheckShowsItsMessageAndTheSameRaceAgain) {
    onFile({4, 5});
    machine.addKeys("AG{ENTER}");
    EXPECT_THROW(program.enter(Page::Selection), ScriptEnded);
    EXPECT_EQ(row(20), centred("Invalid Combination"));
    EXPECT_NE(row(22).find("Press any key..."), std::string::npos);

    // After the key the same race is asked again, and its answer counts.
    OtherRun again(*this, "AG{ENTER}xAAAAAAA");  // a full field ends without Enter
    EXPECT_THROW(again.program.enter(Page::Selection), ScriptEnded);
    EXPECT_EQ(again.program.selection(4), "AAAAAAA");
    EXPECT_EQ(again.row(5), centred("Select available/desired analysis for race # 5"));
    EXPECT_EQ(again.row(20), "");
}

// With race 1 alone on file, both B and F lack the races that must follow.
TEST_F(DialogTest, EveryMessage) {
    onFile({1});
    const std::pair<std::string, std::string> cases[] = {
        {"A B{ENTER}", "Invalid selections"},
        {"AG{ENTER}", "Invalid Combination"},
        {"B{ENTER}", "Insufficient races for Daily Double."},
        {"F{ENTER}", "Insufficient races for Pic Six."},
    };
    for (const auto& [keys, message] : cases) {
        OtherRun other(*this, keys);
        // The script has no key left for the message, so the page ends by running out of keys.
        EXPECT_THROW(other.program.enter(Page::Selection), ScriptEnded);
        EXPECT_EQ(other.row(20), centred(message)) << keys;
        EXPECT_EQ(other.program.selection(1), "");
    }
}

// Going back from 7 passes over the empty slots 5 and 6, and the new answer replaces the one
// stored before.
TEST_F(DialogTest, UpGoesToTheNearestLowerRaceOnFile) {
    onFile({4, 7, 8});
    // 4: A; 7: Up back to 4; 4: C; 7: D; 8: Up to 7; 7: E; 8: Enter.
    machine.addKeys("A{ENTER}{UP}C{ENTER}D{ENTER}{UP}E{ENTER}{ENTER}");
    program.enter(Page::Selection);
    EXPECT_EQ(program.selection(4), "C");
    EXPECT_EQ(program.selection(7), "E");
    EXPECT_EQ(program.selection(8), "");
}

TEST_F(DialogTest, UpOnTheFirstRaceShowsItAgain) {
    onFile({3, 6});
    machine.addKeys("{UP}");
    EXPECT_THROW(program.enter(Page::Selection), ScriptEnded);
    EXPECT_EQ(row(5), centred("Select available/desired analysis for race # 3"));
    // Entering the page again starts from the first race. E is stored for race 3, Up at race 6
    // goes back to it, and the second Up stays there. Passing over an answered race with Up leaves
    // its answer in place.
    machine.addKeys("E{ENTER}{UP}{UP}");
    EXPECT_THROW(program.enter(Page::Selection), ScriptEnded);
    EXPECT_EQ(row(5), centred("Select available/desired analysis for race # 3"));
    EXPECT_EQ(program.selection(3), "E");
}

// The keys before the C do not end the field, and the Down after it does not lose the letter
// already typed.
TEST_F(DialogTest, OtherCursorKeysReadTheFieldAgain) {
    onFile({2});
    machine.addKeys("{DOWN}{F1}C{DOWN}D{ENTER}");
    program.enter(Page::Selection);
    EXPECT_EQ(program.selection(2), "CD");
}

TEST_F(DialogTest, NoRacesOnFilePassesStraightThrough) {
    program.enter(Page::Selection);
    // Not a single poll of the keyboard: with nothing to ask, the page must not wait.
    EXPECT_EQ(machine.polls(), 0);
}

TEST_F(DialogTest, LoadingSaysSoUnderTheIndexPage) {
    test_support::fileRaces(folder.path(), {2, 4}, 5);
    // No CONFIG.FIL read: the default drive asks for the data disk first.
    machine.addKeys("{IDLE} y");
    program.enter(Page::Index);
    program.enter(Page::Loading);
    EXPECT_EQ(row(5), centred("Races on file from Wentworth Park 12 June"));  // the page stays
    EXPECT_EQ(row(9), centred("Please wait...Reading data..."));
    EXPECT_EQ(row(11), centred("Sorting scores..."));
    EXPECT_TRUE(program.table().onFile[2]);
    EXPECT_TRUE(program.table().onFile[4]);
    // Scores rise in file order from 10 to 50, so dog 5 ranks first. Its 50 times the 5 dogs gives
    // the 250 checked below.
    EXPECT_EQ(program.table().rankedDog[4][1], 5);
    EXPECT_EQ(program.table().score[4][5], 250);  // ranked, then scaled by the 5 dogs of race 4
}

// Each loading line is sent to the terminal as it is written, under the
// index page, before the files are read and the scores sorted.
TEST_F(DialogTest, LoadingLinesArePresentedAsTheyAreWritten) {
    test_support::fileRaces(folder.path(), {2, 4}, 5);
    // No CONFIG.FIL read: the default drive asks for the data disk first.
    machine.addKeys("{IDLE} y");
    program.enter(Page::Index);
    // Nothing has been presented so far, so both screens counted below come from the loading page.
    ASSERT_TRUE(machine.presented().empty());
    program.enter(Page::Loading);
    const std::vector<std::string>& shots = machine.presented();
    // Each entry is a whole screen. The first must lack the sorting line, which proves that it was
    // sent before that line was written and not together with it.
    ASSERT_EQ(shots.size(), 2u);
    const std::string index = centred("Races on file from Wentworth Park 12 June");
    const std::string reading = centred("Please wait...Reading data...");
    const std::string sorting = centred("Sorting scores...");
    EXPECT_NE(shots[0].find(index), std::string::npos) << shots[0];
    EXPECT_NE(shots[0].find(reading), std::string::npos) << shots[0];
    EXPECT_EQ(shots[0].find(sorting), std::string::npos) << shots[0];
    EXPECT_NE(shots[1].find(reading), std::string::npos) << shots[1];
    EXPECT_NE(shots[1].find(sorting), std::string::npos) << shots[1];
}

TEST_F(DialogTest, ResultsOptionsScreen) {
    EXPECT_THROW(program.enter(Page::Options), ScriptEnded);
    EXPECT_EQ(row(5), centred("Results options"));
    // 31 is the length of the longest entry, "2)  All results on printer only". The other two
    // start in its column.
    const std::string column(static_cast<std::size_t>(Module::centredColumn(31) - 1), ' ');
    EXPECT_EQ(row(7), column + "1)  Results screen by screen");
    EXPECT_EQ(row(8), column + "2)  All results on printer only");
    EXPECT_EQ(row(9), column + "3)  Both screen and printer");
    EXPECT_NE(row(11).find("Enter option:"), std::string::npos);
}

TEST_F(DialogTest, ResultsOptionsAskAgainWithoutAMessage) {
    // The field holds two characters and ends by itself when full, which is why "2." and "02" need
    // no Enter. In the first case "12" is therefore refused on its own, and the point with its
    // Enter is refused as another answer.
    struct Case {
        std::string keys;
        bool printer, screen;
    } cases[] = {
        {"0{ENTER}4{ENTER}12.{ENTER}  {F1}{ENTER}2.", true, false},
        {"3 ", true, true},
        {"1{ENTER}", false, true},
        {"02", true, false},
    };
    for (const Case& c : cases) {
        OtherRun other(*this, c.keys);
        other.program.enter(Page::Options);
        EXPECT_EQ(other.program.next(), Page::Results) << c.keys;
        EXPECT_EQ(other.program.output().printerOn, c.printer) << c.keys;
        EXPECT_EQ(other.program.output().screenOn, c.screen) << c.keys;
        EXPECT_EQ(other.row(20), "") << c.keys;
    }
}

TEST_F(DialogTest, UpInTheResultsOptionsGoesBack) {
    machine.addKeys("{UP}");
    program.enter(Page::Options);
    EXPECT_EQ(program.next(), Page::Selection);
}

// No analysis is selected, so the separators are all that is printed: one each for slots 2, 5 and
// 6.
TEST_F(DialogTest, DispatchPrintsASeparatorForEveryRaceOnFile) {
    test_support::fileRaces(folder.path(), {2});
    quendal::test_support::writeFile(folder / "BET005.DAT", test_support::raceOf(4));
    quendal::test_support::writeFile(folder / "BET006.DAT", test_support::raceOf(3));
    program.enter(Page::Loading);
    machine.addKeys("2{ENTER}");
    program.enter(Page::Options);
    program.enter(Page::Results);
    const std::string separator = " " + std::string(78, '=');
    EXPECT_EQ(machine.printed(), (std::vector<std::string>{separator, separator, separator}));
    EXPECT_EQ(program.currentRace(), 6);
    EXPECT_EQ(program.dogBound(), 3);  // the dog count of the race analysed last

    // With the printer off not even the separators are printed. No page waits for a key either,
    // since the script ends with the option.
    OtherRun screenOnly(*this, "1{ENTER}");
    screenOnly.program.enter(Page::Options);
    screenOnly.program.enter(Page::Results);
    EXPECT_TRUE(screenOnly.machine.printed().empty());
}

TEST_F(DialogTest, RunAgainTakesOnlyYOrN) {
    machine.addKeys("x{UP}{ENTER}y");
    program.enter(Page::RunAgain);
    EXPECT_EQ(program.next(), Page::Options);
    // Position 0 means the row begins with the prompt; the typed key may follow it.
    EXPECT_EQ(row(5).find(centred("Run results again?  ")), 0u);
    machine.addKeys("n");
    program.enter(Page::RunAgain);
    EXPECT_EQ(program.next(), Page::Leave);
}

}  // namespace
}  // namespace quendal::betting
