// The data folder: which folder the rules choose, what a first use puts in
// it, what a later use renews and what it keeps, the program drive that a
// user's CONFIG.FIL names, and the demo disk's copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/data_folder.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/test_support.h"

namespace quendal::cli {
namespace {

namespace fs = std::filesystem;
using quendal::cli::test_support::folderContents;
using quendal::test_support::readFile;
using quendal::test_support::TempFolder;
using quendal::test_support::writeFile;

// Checks how the data folder is chosen, filled and renewed, working on temporary trees. The choice
// test hands chooseDataFolder an option and a made-up environment, so the real environment plays
// no part. The fixture's tests share an invented installation and run prepareDataFolder on a data
// folder that is new, already used, configured by hand, blocked, or filled first by copyDemoDisk.
// They then compare file contents and link targets with that installation. The last test grows one
// tree step by step and asks layoutBeside after each step which layout it finds.
TEST(DataFolderChoice, OptionThenQuendalDataThenXdgThenHome) {
    // A relative option is expected back absolute and normalised: "mine/../data" becomes the
    // current folder plus "data", so the expectation depends on where the test runs.
    const fs::path here = fs::current_path();
    struct Case {
        std::optional<std::string> option;
        std::map<std::string, std::string> environment;
        std::string folder;  // empty: no folder
    } cases[] = {
        {"/opt/mine", {{"QUENDAL_DATA", "/q"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/opt/mine"},
        {std::nullopt, {{"QUENDAL_DATA", "/q"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/q"},
        {"", {{"QUENDAL_DATA", "/q"}}, "/q"},
        {std::nullopt, {{"QUENDAL_DATA", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/quendal"},
        {std::nullopt, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/quendal"},
        {std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/h/"}}, "/h/.local/share/quendal"},
        {"mine/../data", {}, (here / "data").string()},
        {std::nullopt, {{"HOME", ""}}, ""},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto folder = chooseDataFolder(
            c.option,
            [&](const char* name) -> const char* {
                // An unset variable gives a null pointer, as getenv does, while one set to ""
                // gives an empty string. The cases need both: an empty QUENDAL_DATA must be passed
                // over just as an unset one is.
                const auto it = c.environment.find(name);
                return it == c.environment.end() ? nullptr : it->second.c_str();
            },
            problem);
        if (c.folder.empty()) {
            EXPECT_FALSE(folder);
            // With no folder to choose, the message has to point the user to the option that
            // settles it.
            EXPECT_NE(problem.find("--data"), std::string::npos) << problem;
        } else {
            ASSERT_TRUE(folder) << problem;
            EXPECT_EQ(folder->string(), c.folder);
        }
    }
}

// A made-up installation: programs, images and a demo disk.
struct DataFolderTest : ::testing::Test {
    // Must stay the first member: layout and data are initialised from it, and members are
    // initialised in the order of their declaration.
    TempFolder root;
    InstallLayout layout{root / "libexec", root / "share", root / "share/demo"};
    // Neither this folder nor its parent "home" exists after SetUp, so a first use has to create
    // both levels.
    fs::path data = root / "home/data";

    void SetUp() override {
        fs::create_directories(layout.demo);
        fs::create_directories(layout.programs);
        // The content does not matter, because the tests compare where the links point and do not
        // run the programs.
        for (const SuiteProgram& p : kSuitePrograms)
            writeFile(layout.programs / std::string(p.executable), "exe");
        // Each image is filled with its own digit, so a mixed-up or stale copy shows in the
        // comparison.
        writeFile(layout.images / "S002.SCN", std::string(3840, '2'));
        writeFile(layout.images / "S004.SCN", std::string(3840, '4'));
        writeFile(layout.demo / "CONFIG.FIL", kNewConfiguration);
        writeFile(layout.demo / "BET000.DAT", "\"Demo\"\r\n");
        writeFile(layout.demo / "TRACK.REC", "tracks");
    }

    ::testing::AssertionResult entriesPointAtThePrograms(const fs::path& folder) {
        for (const SuiteProgram& p : kSuitePrograms) {
            const fs::path entry = folder / std::string(p.entry);
            // is_symlink looks at the entry itself, so a plain copy of the program fails here even
            // if its bytes are right.
            if (!fs::is_symlink(entry)) return ::testing::AssertionFailure() << entry << " is not a link";
            if (fs::read_symlink(entry) != layout.programs / std::string(p.executable))
                return ::testing::AssertionFailure() << entry << " points to " << fs::read_symlink(entry);
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(DataFolderTest, FirstUseCreatesTheFolderWithConfigurationImagesAndProgramEntries) {
    std::string problem;
    ASSERT_TRUE(prepareDataFolder(data, layout, problem)) << problem;
    // The same CONFIG.FIL as the demo disk's: everything in the folder itself.
    EXPECT_EQ(readFile(data / "CONFIG.FIL"), readFile(fs::path(QUENDAL_SOURCE_DIR) / "demo/CONFIG.FIL"));
    EXPECT_EQ(readFile(data / "S002.SCN"), std::string(3840, '2'));
    EXPECT_EQ(readFile(data / "S004.SCN"), std::string(3840, '4'));
    EXPECT_TRUE(entriesPointAtThePrograms(data));
    // Eight entries are CONFIG.FIL, the two images and five program links; a stray temporary file
    // would make nine.
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 8);
}

TEST_F(DataFolderTest, LaterUseRenewsImagesAndEntriesAndKeepsEverythingElse) {
    std::string problem;
    ASSERT_TRUE(prepareDataFolder(data, layout, problem)) << problem;
    writeFile(data / "CONFIG.FIL", "C\r\nC\r\n");
    writeFile(data / "TRACK.REC", "my tracks");
    writeFile(data / "BET000.DAT", "\"My card\"\r\n");
    writeFile(data / "S004.SCN", "old image");
    // The entry is a link into the installation. Writing without removing it first could go
    // through the link and change the installed program instead of leaving a plain file here.
    fs::remove(data / "MENU.EXE");
    writeFile(data / "MENU.EXE", "a file");
    // create_symlink fails if the name is taken, so the old link has to go first.
    fs::remove(data / "TITLE.EXE");
    fs::create_symlink("/elsewhere/title", data / "TITLE.EXE");
    // The installed image changes between the two uses, as in an upgrade; the second use must
    // bring the new bytes although S002.SCN is already there.
    writeFile(layout.images / "S002.SCN", std::string(3840, 'n'));

    ASSERT_TRUE(prepareDataFolder(data, layout, problem)) << problem;
    EXPECT_EQ(readFile(data / "CONFIG.FIL"), "C\r\nC\r\n");
    EXPECT_EQ(readFile(data / "TRACK.REC"), "my tracks");
    EXPECT_EQ(readFile(data / "BET000.DAT"), "\"My card\"\r\n");
    EXPECT_EQ(readFile(data / "S004.SCN"), std::string(3840, '4'));
    EXPECT_EQ(readFile(data / "S002.SCN"), std::string(3840, 'n'));
    EXPECT_TRUE(entriesPointAtThePrograms(data));
}

TEST_F(DataFolderTest, AConfigurationInAnotherCaseIsKeptAndItsProgramDriveGetsTheProgramFiles) {
    fs::create_directories(data);
    // The first line names the program drive and the second the data drive, so programs belong in
    // data/A and race files in data/B.
    writeFile(data / "config.fil", "A\r\nB\r\n");
    std::string problem;
    ASSERT_TRUE(prepareDataFolder(data, layout, problem)) << problem;
    // A second configuration beside config.fil would leave two that differ only in case. The check
    // relies on a file system that tells the cases apart.
    EXPECT_FALSE(fs::exists(data / "CONFIG.FIL"));
    EXPECT_TRUE(entriesPointAtThePrograms(data / "A"));
    EXPECT_EQ(readFile(data / "A/S004.SCN"), std::string(3840, '4'));
    // The programs look for MENU.EXE in the folder itself to know the program disk is in.
    EXPECT_EQ(fs::read_symlink(data / "MENU.EXE"), layout.programs / "menu");
    EXPECT_EQ(dataDriveFolder(data), data / "B");
    EXPECT_EQ(programDriveFolder(data), data / "A");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file stands where the parent of data would be, so creating the folder fails for root
    // too, which a permission bit would not ensure.
    writeFile(root / "home", "a file where the folder should be");
    std::string problem;
    EXPECT_FALSE(prepareDataFolder(data, layout, problem));
    EXPECT_NE(problem.find((root / "home").string()), std::string::npos) << problem;
}

TEST_F(DataFolderTest, TheDemoCopyIsWritableAndLeavesTheInstalledDiskAlone) {
    // The snapshot holds contents by file name, so the permission change on the next line does not
    // upset the comparison at the end.
    const auto installed = folderContents(layout.demo.string());
    // A file copy usually takes the permissions along, so a read-only installed file would give a
    // copy that the programs cannot write.
    fs::permissions(layout.demo / "TRACK.REC", fs::perms::owner_read);
    fs::create_directories(data);
    std::string problem;
    // The copy comes first: prepareDataFolder keeps the files it finds and then adds the program
    // links to the demo's data.
    ASSERT_TRUE(copyDemoDisk(layout, data, problem)) << problem;
    ASSERT_TRUE(prepareDataFolder(data, layout, problem)) << problem;
    EXPECT_EQ(readFile(data / "TRACK.REC"), "tracks");
    EXPECT_EQ(readFile(data / "BET000.DAT"), "\"Demo\"\r\n");
    EXPECT_NE(fs::status(data / "TRACK.REC").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_TRUE(entriesPointAtThePrograms(data));
    EXPECT_EQ(folderContents(layout.demo.string()), installed);
}

TEST(InstallLayoutSearch, InstalledTreeFirstThenTheBuildTree) {
    TempFolder root;
    std::string problem;
    // The tree is still empty, and the path of the command need not exist; its place alone guides
    // the search.
    EXPECT_FALSE(layoutBeside(root / "bin/quendal", problem));
    EXPECT_NE(problem.find("libexec/quendal"), std::string::npos) << problem;

    fs::create_directories(root / "bin");
    // A title program beside the command is enough to mark a build tree.
    writeFile(root / "bin/title", "exe");
    auto built = layoutBeside(root / "bin/quendal", problem);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->programs, root / "bin");
    EXPECT_EQ(built->images, root / "images");
    EXPECT_EQ(built->demo, root / "demo-disk");

    // bin/title is still there, so both layouts now match and the result shows that the installed
    // one wins.
    fs::create_directories(root / "libexec/quendal");
    writeFile(root / "libexec/quendal/title", "exe");
    auto installed = layoutBeside(root / "bin/quendal", problem);
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->programs, root / "libexec/quendal");
    EXPECT_EQ(installed->images, root / "share/quendal");
    EXPECT_EQ(installed->demo, root / "share/quendal/demo");
}

}  // namespace
}  // namespace quendal::cli
