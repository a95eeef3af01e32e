// The quendal command's file replacement: each run writes a temporary file
// of its own, never through an entry already there, and leaves a whole file
// that every user may read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>

#include "common/file_writing.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/test_support.h"

namespace quendal::cli {
namespace {

namespace fs = std::filesystem;
using quendal::cli::test_support::folderContents;
using quendal::test_support::readFile;
using quendal::test_support::TempFolder;
using quendal::test_support::writeFile;

TEST(FileWriting, ReplaceWritesNoFileThatWasThereAndLeavesOneEveryoneReads) {
    TempFolder folder;
    const fs::path target = folder / "BET001.DAT";
    const fs::path victim = folder / "victim";
    writeFile(victim, "kept");
    // A link at the temporary name a fixed scheme would pick is not written through.
    fs::create_symlink(victim, folder / ".BET001.DAT.partial");
    const auto before = folderContents(folder.path().string());

    std::string problem;
    ASSERT_TRUE(replaceFile(target, "new bytes", problem)) << problem;
    EXPECT_EQ(readFile(target), "new bytes");
    EXPECT_EQ(readFile(victim), "kept");
    auto after = folderContents(folder.path().string());
    after.erase("BET001.DAT");
    EXPECT_EQ(after, before) << "no temporary file is left";
    struct stat status {};
    ASSERT_EQ(::lstat(target.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST(FileWriting, TwoReplacementsAtOnceEachWriteAWholeFile) {
    TempFolder folder;
    const fs::path target = folder / "TRACK.txt";
    const std::string first(40000, 'a'), second(30000, 'b');
    auto replaceOften = [&](const std::string& bytes, bool& allDone) {
        allDone = true;
        for (int i = 0; i < 25; ++i) {
            std::string problem;
            allDone = replaceFile(target, bytes, problem) && allDone;
        }
    };
    bool firstDone = false, secondDone = false;
    std::thread other(replaceOften, std::cref(second), std::ref(secondDone));
    replaceOften(first, firstDone);
    other.join();
    EXPECT_TRUE(firstDone);
    EXPECT_TRUE(secondDone);
    const std::string last = readFile(target);
    EXPECT_TRUE(last == first || last == second) << last.size() << " bytes";
    EXPECT_EQ(folderContents(folder.path().string()).size(), 1u) << "no temporary file is left";
}

}  // namespace
}  // namespace quendal::cli
