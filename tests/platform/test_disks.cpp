#include <gtest/gtest.h>

#include "platform/disks.h"
#include "tests/support/test_support.h"

namespace quendal {
namespace {

TEST(Disks, DrivePrefixesMapToTheWorkingFolderAndItsLetterFolders) {
    const Disks disks("/w");
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {{"MENU.EXE", "/w/MENU.EXE"},
                 {"C:TRACK.REC", "/w/TRACK.REC"},
                 {"A:BET001.DAT", "/w/A/BET001.DAT"},
                 {"B:S004.SCN", "/w/B/S004.SCN"},
                 {"F:X", "/w/F/X"},
                 {"A:../../etc/passwd", "/w/A/passwd"},
                 {"B:", "/w/B/_"},
                 {"..", "/w/_"}};
    for (const Case& c : cases) EXPECT_EQ(disks.resolve(c.name).string(), c.path) << c.name;
}

TEST(Disks, FindsAFileWrittenInAnotherLetterCase) {
    test_support::TempFolder folder;
    std::filesystem::create_directory(folder / "B");
    test_support::writeFile(folder.path() / "B" / "bet001.dat", "1");
    const Disks disks(folder.path());
    EXPECT_EQ(disks.resolve("B:BET001.DAT"), folder.path() / "B" / "bet001.dat");
    EXPECT_EQ(disks.resolve("B:BET002.DAT"), folder.path() / "B" / "BET002.DAT");
    EXPECT_EQ(disks.resolve("D:BET001.DAT"), folder.path() / "D" / "BET001.DAT");  // no such folder
}

}  // namespace
}  // namespace quendal
