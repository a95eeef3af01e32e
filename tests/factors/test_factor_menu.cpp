// Whole factors runs, headless: the menu, new, edit, list and delete, the
// replace question, paging, the delete confirmation, leaving, and signals.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/factors/factor_fixture.h"

namespace quendal::factors {
namespace {

using test::centred;
using test::FactorsRun;
using test::file;
using test::recordBytesOf;
using test::recordOf;
using test::startsWith;
using test::tableLine;

std::string countRecordWith(std::uint8_t low, std::uint8_t high) {
    std::string r(kRecordBytes, '\0');
    r[20] = static_cast<char>(low);
    r[21] = static_cast<char>(high);
    return r;
}

TEST(FactorMenu, ShowsTheMenuAndRefusesOtherSelections) {
    FactorsRun run;
    HeadlessMachine& m = run.run("70.-{F1}{ENTER}");
    EXPECT_EQ(m.bells(), 4);
    EXPECT_TRUE(quendal::test_support::matchesGoldenScreen(m.screen(), "factors-menu"));
    EXPECT_EQ(run.bytes(), "");  // starting creates the file empty, and that is all
}

TEST(FactorMenu, LeavingWithNoFilesWritesAnEmptyCountRecord) {
    FactorsRun run;
    run.run("5");
    EXPECT_TRUE(run.handedOver());
    EXPECT_EQ(run.bytes(), countRecordWith(0, 0));
}

TEST(FactorMenu, SharedDriveAsksForTheDataDiskBeforeTouchingTheFile) {
    FactorsRun run;
    std::filesystem::remove(run.folder / "CONFIG.FIL");  // everything on the default drive
    run.run("5");                                        // typed ahead: it does not confirm the prompt
    EXPECT_EQ(run.row(2), centred("Quendal -- Factor Values"));
    EXPECT_EQ(run.row(9), centred("Please remove the program disk,"));
    EXPECT_EQ(run.row(11), centred("and put the data disk in the Default Drive"));
    EXPECT_EQ(run.row(13), centred("Press the spacebar to continue"));
    EXPECT_FALSE(std::filesystem::exists(run.factorVal()));

    run.run("{IDLE} 5");  // the count record is written before the program disk is asked for
    EXPECT_EQ(run.row(9), centred("Please remove the data disk,"));
    EXPECT_EQ(run.bytes(), countRecordWith(0, 0));
    run.run("{IDLE} 5{IDLE} ");
    EXPECT_EQ(run.machine->handedOverTo(), "MENU");
}

TEST(FactorMenu, NewFileWithDefaultValuesAndOneOfMinusHalf) {
    FactorsRun run;
    run.run("1x{ENTER}{F1}1Y{ENTER}-.5{ENTER}{F1}");
    EXPECT_EQ(recordOf(run.bytes(), 2), recordBytesOf(file("X")));
    EXPECT_EQ(recordOf(run.bytes(), 3), recordBytesOf(file("Y", 0, -5)));
    EXPECT_EQ(recordOf(run.bytes(), 3).substr(22, 2), "\xFB\xFF");
    EXPECT_EQ(run.bytes().size(), 3 * kRecordBytes);
    EXPECT_EQ(recordOf(run.bytes(), 1), countRecordWith(3, 0));  // the count is written with each new file

    FactorsRun left;
    left.run("1x{ENTER}{F1}5");
    EXPECT_TRUE(left.handedOver());
    EXPECT_EQ(left.bytes(), countRecordWith(2, 0) + recordBytesOf(file("X")));
}

TEST(FactorMenu, NewFileAbortsAndRefusesNumbers) {
    {
        FactorsRun run;
        run.run("1{ENTER}");
        EXPECT_EQ(run.row(20), centred("Function Aborted..."));
        EXPECT_TRUE(startsWith(run.row(22), centred("Press any key to continue...", 29)));
    }
    {
        FactorsRun run;
        run.run("1{UP}");
        EXPECT_EQ(run.row(20), centred("Function Aborted..."));
    }
    {
        FactorsRun run;
        HeadlessMachine& m = run.run("112{ENTER}{ENTER}");
        EXPECT_EQ(m.bells(), 2);  // Enter alone takes the refused default and refuses it again
        EXPECT_EQ(run.row(9), centred("Invalid File Name -- Please Re-enter"));
        run.run("112{ENTER}{F2}{ENTER}");  // another key asks again, the default kept
        EXPECT_EQ(run.machine->bells(), 2);
        EXPECT_NE(run.row(20), centred("Function Aborted..."));
        run.run("112{ENTER}{ENTER}A1{ENTER}{F1}5");
        EXPECT_EQ(recordOf(run.bytes(), 2), recordBytesOf(file("A1")));
    }
}

TEST(FactorMenu, ReplaceQuestion) {
    // ABC is an Ultra file: a replaced file becomes an ordinary one.
    const std::vector<FactorFile> files = {file("ABC", 7, 555), file("OTHER")};
    {
        FactorsRun run;
        run.setFiles(files);
        run.run("1ABC{ENTER}");
        EXPECT_EQ(run.row(9), centred("You already have a file by that name, "));
        EXPECT_TRUE(startsWith(run.row(11), centred("Do you want to replace it?", 28)));
    }
    {  // Y: the record is rewritten in place with default values
        FactorsRun run;
        run.setFiles(files);
        run.run("1ABC{ENTER}Y{F1}5");
        EXPECT_EQ(recordOf(run.bytes(), 2), recordBytesOf(file("ABC")));
        EXPECT_EQ(run.bytes().size(), 3 * kRecordBytes);
        EXPECT_EQ(recordOf(run.bytes(), 1), countRecordWith(3, 0));
    }
    {  // other keys ask again; N aborts and changes nothing
        FactorsRun run;
        run.setFiles(files);
        const std::string before = run.bytes();
        run.run("1ABC{ENTER}{DOWN}{ENTER}QN");
        EXPECT_EQ(run.row(20), centred("Function Aborted..."));
        EXPECT_EQ(run.bytes(), before);
    }
    {  // Up goes back to the name prompt; another name makes a new file
        FactorsRun run;
        run.setFiles(files);
        run.run("1ABC{ENTER}{UP}NEW{ENTER}{F1}5");
        EXPECT_EQ(recordOf(run.bytes(), 4), recordBytesOf(file("NEW")));
        EXPECT_EQ(recordOf(run.bytes(), 2), recordBytesOf(file("ABC", 7, 555)));
    }
}

TEST(FactorMenu, EditSavesAndUltraFilesAreOnlyShown) {
    const std::vector<FactorFile> files = {file("ONE"), file("ULTRA", 25, 42), file("THREE", -3)};
    {
        FactorsRun run;
        run.setFiles(files);
        run.run("2THREE{ENTER}{DOWN}150{ENTER}{F1}");
        FactorFile expected = file("THREE", -3);  // a race count of 0 or below survives as read
        expected.values[1] = 1500;
        EXPECT_EQ(recordOf(run.bytes(), 4), recordBytesOf(expected));
        EXPECT_EQ(run.row(5), centred("Factor Valuation Menu"));
    }
    {
        FactorsRun run;
        run.setFiles(files);
        const std::string before = run.bytes();
        run.run("22{ENTER}");
        EXPECT_EQ(run.row(6), centred("This is an ULTRA file with 25 races."));
        EXPECT_EQ(run.row(10), centred(tableLine("Kennel", "   4.2")));
        run.run("22{ENTER}x5");
        EXPECT_EQ(run.bytes(), before);
    }
}

TEST(FactorMenu, FileSelectionByNameOrNumber) {
    FactorsRun run;
    run.setFiles({file("ONE"), file("TWO"), file("THREE")});
    run.run("22{ENTER}");
    EXPECT_EQ(run.row(6), centred("File Edit: TWO", 31));
    // 4 is no file number with three files, and a fraction is none either: both are names.
    for (const char* keys : {"24{ENTER}", "21.5{ENTER}", "2TW{ENTER}", "20{ENTER}"}) {
        run.run(keys);
        EXPECT_EQ(run.row(18), centred("File not found!")) << keys;
        EXPECT_EQ(run.row(20), centred("Function Aborted...")) << keys;
    }
    run.run("2{ENTER}");
    EXPECT_EQ(run.row(20), centred("Function Aborted..."));
    run.run("2{UP}");  // back to the menu without a message
    EXPECT_EQ(run.row(5), centred("Factor Valuation Menu"));
    run.run("2{F2}");  // other keys ask again
    EXPECT_EQ(run.row(5), centred("Edit Existing File"));
}

TEST(FactorMenu, NoFilesToEditDeleteOrList) {
    FactorsRun run;
    run.run("2");
    EXPECT_EQ(run.row(18), centred("You don't have any files!"));
    run.run("4");
    EXPECT_EQ(run.row(18), centred("You don't have any files!"));
    run.run("3");
    EXPECT_EQ(run.row(18), centred("No files to list!"));
    EXPECT_EQ(run.row(5), centred("Factor Valuation Menu"));  // over the menu page
}

TEST(FactorMenu, ListPagesFourteenFiles) {
    FactorsRun run;
    auto files = test::numberedFiles(15);
    files[1].raceCount = 12;
    run.setFiles(files);
    run.run("3");
    EXPECT_EQ(run.row(5), centred("Current Factor Files    (* indicates Ultra File)"));
    EXPECT_EQ(run.row(7), centred(" 1)  F1", 25));
    EXPECT_EQ(run.row(8), centred(" 2) *F2", 25));
    EXPECT_EQ(run.row(20), centred("14)  F14", 25));
    EXPECT_TRUE(startsWith(run.row(22), centred("Press any key to continue...", 29)));
    run.run("3x");
    EXPECT_EQ(run.row(7), centred("15)  F15", 25));
    for (int r = 8; r <= 20; ++r) EXPECT_EQ(run.row(r), "") << r;
    run.run("3xx");
    EXPECT_EQ(run.row(5), centred("Factor Valuation Menu"));

    FactorsRun fourteen;
    fourteen.setFiles(test::numberedFiles(14));
    fourteen.run("3x");  // one page: its pause ends the list
    EXPECT_EQ(fourteen.row(5), centred("Factor Valuation Menu"));
}

TEST(FactorMenu, ListWidensNumbersBeyondNinetyNine) {
    FactorsRun run;
    run.setFiles(test::numberedFiles(100));
    run.run("3xxxxxxx");
    EXPECT_EQ(run.row(7), centred(" 99)  F99", 26));
    EXPECT_EQ(run.row(8), centred("100)  F100", 26));
}

TEST(FactorMenu, DeleteConfirmation) {
    const std::vector<FactorFile> files = {file("A"), file("B"), file("C")};
    {
        FactorsRun run;
        run.setFiles(files);
        run.run("41{ENTER}");
        EXPECT_EQ(run.row(9), centred("We are going to delete: "));
        EXPECT_EQ(run.row(10), centred("A", 20));
        EXPECT_TRUE(startsWith(run.row(12), centred("Are you sure?", 15)));
    }
    {  // Up returns to the file prompt; rows 9 to 12 stay
        FactorsRun run;
        run.setFiles(files);
        const std::string before = run.bytes();
        run.run("41{ENTER}{UP}");
        EXPECT_TRUE(startsWith(run.row(7), centred("Enter File Name or Number:", 47)));
        EXPECT_EQ(run.row(9), centred("We are going to delete: "));
        EXPECT_EQ(run.bytes(), before);
        run.run("41{ENTER}QN");  // another letter asks again, N aborts
        EXPECT_EQ(run.row(20), centred("Function Aborted..."));
        run.run("41{ENTER}{DOWN}");  // another key is an empty answer
        EXPECT_EQ(run.row(20), centred("Function Aborted..."));
        EXPECT_EQ(run.bytes(), before);
    }
    {  // Y removes the file: records move up, the old last record stays behind
        FactorsRun run;
        run.setFiles(files);
        const std::string before = run.bytes();
        run.run("41{ENTER}Y");
        EXPECT_EQ(run.row(14), centred("Removing A                   ...", 36) + "DONE!");
        EXPECT_EQ(run.bytes().size(), before.size());
        EXPECT_EQ(recordOf(run.bytes(), 1), countRecordWith(3, 0));
        EXPECT_EQ(recordOf(run.bytes(), 2), recordOf(before, 3));
        EXPECT_EQ(recordOf(run.bytes(), 3), recordOf(before, 4));
        EXPECT_EQ(recordOf(run.bytes(), 4), recordOf(before, 4));
        // The line is sent to the screen before the file is rewritten.
        const auto& shown = run.machine->presented();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& screen) {
            return screen.find("Removing A") != std::string::npos &&
                   screen.find("DONE!") == std::string::npos;
        }));
    }
    {  // after deleting file 2 of 3 the former file 3 is listed as number 2
        FactorsRun run;
        run.setFiles(files);
        run.run("42{ENTER}Yx3");
        EXPECT_EQ(run.row(8), centred(" 2)  C", 25));
        EXPECT_EQ(run.row(9), "");
    }
}

TEST(FactorMenu, APageEnteredAloneReturnsWithTheStateItLeft) {
    FactorsRun run;
    run.setFiles({file("A"), file("B"), file("C")});
    HeadlessMachine machine(run.folder.path(), "2{ENTER}Yx");
    FactorsProgram program(machine);
    program.enter(FactorsProgram::Page::DeleteFile);
    EXPECT_EQ(program.lastRecord(), 3);
    EXPECT_EQ(recordOf(run.bytes(), 3), recordBytesOf(file("C")));
    EXPECT_TRUE(machine.scriptUsedUp());
}

TEST(FactorMenu, SignalKeepsNewFiles) {
    {  // files added before the signal reach the count record
        FactorsRun run;
        run.run("1X{ENTER}{F1}{SIGTERM}");
        EXPECT_EQ(run.status, 128 + 15);
        EXPECT_EQ(run.bytes(), countRecordWith(2, 0) + recordBytesOf(file("X")));
    }
    {  // a file still in the editor is not saved, and the count is not raised for it
        FactorsRun run;
        run.setFiles({file("A")});
        run.run("1X{ENTER}{F1}1Y{ENTER}5{SIGHUP}");
        EXPECT_EQ(recordOf(run.bytes(), 1), countRecordWith(3, 0));
        EXPECT_EQ(run.bytes().size(), 3 * kRecordBytes);
    }
    {  // nothing changed: nothing is written
        FactorsRun run;
        run.setFiles({file("A")});
        const std::string before = run.bytes();
        run.run("3{SIGINT}");
        EXPECT_EQ(run.bytes(), before);
    }
}

}  // namespace
}  // namespace quendal::factors
