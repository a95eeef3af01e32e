/*
 * Checks how CONFIG.FIL gives the program and data drives and what a module then does with them.
 * The first tests give bytes and real files to the parser. The DiskTest ones let a Module read the
 * file from a temporary folder, answer its disk prompts with scripted keys on a HeadlessMachine
 * and read the prompts back from the screen. State carries over within a test: askDataDisk sets
 * dataDiskIn, and askProgramDisk does nothing until that is set, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "betting/betting_profile.h"
#include "common/module.h"
#include "factors/factors_profile.h"
#include "tests/support/test_support.h"
#include "tracks/tracks_profile.h"

namespace quendal {
namespace {

using test_support::TempFolder;
using test_support::writeFile;

// The first character of an item decides: a capital A to F gives that letter and a colon, so
// B:\DATA gives B:, while b: and G give an empty prefix, the default drive. A refused item does
// not shift the next one: b: and then C still gives C: for data.
TEST(Configuration, DrivePrefixesFromItems) {
    struct Case {
        std::string bytes;
        const char* program;
        const char* data;
    } cases[] = {
        {"A\r\nB\r\n", "A:", "B:"},  {"A:\r\nA:\r\n", "A:", "A:"},
        {"b:\r\nC\r\n", "", "C:"},   {"B:\\DATA\r\nG\r\n", "B:", ""},
        {"\"F\",\"E\"", "F:", "E:"}, {"C", "C:", ""},
        {"a\na\n", "", ""},          {std::string("\0\xff\x01", 3), "", ""},
        {"\"unterminated", "", ""},  {std::string(10 << 20, 'D'), "D:", ""},
    };
    for (const Case& c : cases) {
        const DrivePrefixes got = parseConfiguration(c.bytes, true);
        // Cut to 20 characters because one case holds 10 MB, which would flood a failure message.
        EXPECT_EQ(got.programDrive, c.program) << c.bytes.substr(0, 20);
        EXPECT_EQ(got.dataDrive, c.data) << c.bytes.substr(0, 20);
    }
}

// CONFIG.FIL from disk: what cannot be taken is the default drive, and the
// refusal says what and where; a missing or empty file is no refusal.
TEST(Configuration, WhatCannotBeTakenIsRefusedNamingItsLine) {
    TempFolder folder;
    const std::filesystem::path file = folder / "CONFIG.FIL";
    struct Case {
        std::optional<std::string> bytes;  // nullopt: a folder of that name
        const char* program;
        const char* data;
        std::string refusal;  // described, without the file; empty: none
    } cases[] = {
        {"", "", "", ""},
        {"A\r\nB\r\nC\r\n", "A:", "B:", ""},
        {"G\r\nB\r\n", "",
         "B:", "line 1, program drive: \"G\" names no drive from A to F; the default drive is used"},
        {"A\r\nb:\r\n", "A:", "",
         "line 2, data drive: \"b:\" names no drive from A to F; the default drive is used"},
        {std::nullopt, "", "", "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        // The previous case may have left a file or a folder under this name; either would spoil
        // the next one.
        std::filesystem::remove_all(file);
        if (c.bytes) {
            writeFile(file, *c.bytes);
        } else {
            std::filesystem::create_directory(file);
        }
        const Configuration read = readConfigurationFile(file, true);
        const std::string shown = c.bytes.value_or("(folder)");
        EXPECT_EQ(read.prefixes.programDrive, c.program) << shown;
        EXPECT_EQ(read.prefixes.dataDrive, c.data) << shown;
        EXPECT_EQ(read.refusal ? describe(*read.refusal) : "",
                  c.refusal.empty() ? "" : file.string() + (c.bytes ? ", " : ": ") + c.refusal)
            << shown;
    }
    std::filesystem::remove_all(file);
    const Configuration missing = readConfigurationFile(file, true);
    EXPECT_EQ(missing.prefixes.programDrive, "");
    EXPECT_FALSE(missing.refusal);
}

// Counts from 0 and serves to drop the centring before a prompt is compared. On a blank row it
// returns npos, and the caller's substr then throws, which fails the test.
std::size_t firstNonBlank(HeadlessMachine& machine, int r) {
    return machine.screen().rowText(r).find_first_not_of(' ');
}

// The order of the members matters: the machine is built on the folder's path and the module on
// the machine.
struct DiskTest : ::testing::Test {
    TempFolder folder;
    HeadlessMachine machine{folder.path()};
    Module betting{machine, kBettingProfile};

    void configure(std::string_view bytes) {
        writeFile(folder / "CONFIG.FIL", bytes);
        betting.readConfiguration();
    }
};

TEST_F(DiskTest, MissingOrEmptyConfigurationMeansTheDefaultDrive) {
    betting.readConfiguration();
    EXPECT_EQ(betting.programDrive, "");
    configure("");
    EXPECT_EQ(betting.dataDrive, "");
    EXPECT_TRUE(betting.swapNeeded());
}

// One drive for both disks needs a swap when it is A or B, but not when it is C or F. The pair a,
// a counts as the default drive, since small letters are not taken, and so needs one.
TEST_F(DiskTest, SwapIsNeededOnlyForOneSharedFloppyOrTheDefaultDrive) {
    struct Case {
        const char* config;
        bool swap;
    } cases[] = {{"A\nB\n", false}, {"A\nA\n", true}, {"B\nB\n", true}, {"C\nC\n", false},
                 {"F\nF\n", false}, {"a\na\n", true}, {"C\nA\n", false}};
    for (const Case& c : cases) {
        configure(c.config);
        EXPECT_EQ(betting.swapNeeded(), c.swap) << c.config;
    }
}

TEST_F(DiskTest, DataDiskPromptIgnoresASpaceTypedAheadAndAsksOnce) {
    configure("A:\nA:\n");
    // The space before the idle poll is the one typed ahead and x is no answer, so it takes the
    // last space to end the prompt.
    machine.addKeys(" {IDLE}x ");
    betting.askDataDisk();
    EXPECT_EQ(betting.screen().rowText(15).substr(firstNonBlank(machine, 15)),
              "Please remove the program disk,");
    EXPECT_EQ(betting.screen().rowText(17).substr(firstNonBlank(machine, 17)),
              "and put the data disk in Drive A:");
    EXPECT_EQ(betting.screen().rowText(19).substr(firstNonBlank(machine, 19)),
              "Press the spacebar to continue");
    EXPECT_TRUE(machine.scriptUsedUp());
    EXPECT_TRUE(betting.dataDiskIn);
    // The script is used up by now, so a prompt that waited for a key would throw ScriptEnded
    // here.
    betting.askDataDisk();  // already in: no prompt, no key read
}

TEST_F(DiskTest, ProgramDiskCheckBeepsUntilMenuIsThere) {
    configure("");
    betting.askProgramDisk();  // no data disk asked for yet: nothing happens
    EXPECT_EQ(machine.polls(), 0);
    machine.addKeys("{IDLE} ");
    betting.askDataDisk();
    writeFile(folder / "MENU.EXE", "");  // an empty probe does not count and is removed
    machine.addKeys("{IDLE} ");
    // The one scripted space is answered with a beep because MENU is not there; the second wait
    // then runs out of keys, hence the exception.
    EXPECT_THROW(betting.askProgramDisk(), ScriptEnded);
    EXPECT_EQ(machine.bells(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "MENU.EXE"));
    EXPECT_EQ(betting.screen().rowText(17).substr(firstNonBlank(machine, 17)),
              "and put the program disk in the Default Drive");
    test_support::putMenuExe(folder.path());
    machine.addKeys("{IDLE} ");
    betting.askProgramDisk();
    // Success clears the flag, which puts the module back in the state where askProgramDisk
    // returned without polling.
    EXPECT_FALSE(betting.dataDiskIn);
    EXPECT_EQ(machine.bells(), 1);
}

TEST_F(DiskTest, FactorsPromptsOnRows9To13AndTracksKeepsTheUpperPage) {
    Module factors(machine, kFactorsProfile);
    machine.addKeys("{IDLE} ");
    factors.askDataDisk();
    EXPECT_EQ(factors.screen().rowText(9).substr(firstNonBlank(machine, 9)),
              "Please remove the program disk,");
    EXPECT_EQ(factors.screen().rowText(2).substr(firstNonBlank(machine, 2)), "Quendal -- Factor Values");

    Module tracks(machine, kTracksProfile);
    // Both modules draw on the machine's one screen, so the factors text has to go before the
    // tracks check. The tracks module still prompts, as dataDiskIn belongs to each module.
    machine.screen().clear();
    machine.screen().moveCursor(4, 1);
    machine.screen().write("track grid");
    machine.addKeys("{IDLE} ");
    tracks.askDataDisk();
    EXPECT_EQ(tracks.screen().rowText(4), "track grid");
    EXPECT_EQ(tracks.screen().rowText(15).substr(firstNonBlank(machine, 15)),
              "Please remove the program disk,");
}

TEST_F(DiskTest, ReturnToMenuHandsOverToMenuOnTheProgramDrive) {
    configure("D\nE\n");
    EXPECT_THROW(betting.returnToMenu(), ProgramEnded);
    EXPECT_EQ(machine.handedOverTo(), "D:MENU");

    // With the hand-over failing, the module shows the message and takes a key, but still ends
    // with ProgramEnded: returnToMenu does not come back to its caller in either case.
    machine.setHandOverWorks(false);
    machine.addKeys("{IDLE}k");
    EXPECT_THROW(betting.returnToMenu(), ProgramEnded);
    EXPECT_NE(betting.screen().rowText(20).find("MENU could not be started"), std::string::npos);
    EXPECT_TRUE(machine.scriptUsedUp());
}

}  // namespace
}  // namespace quendal
