// The locked, whole-file replacement of data files: a second copy is kept
// out, a stopped replacement leaves the old file, links and modes are kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "common/locked_data_file.h"
#include "tests/support/test_support.h"

namespace quendal {
namespace {

using namespace std::chrono_literals;

struct ResetHook {
    ~ResetHook() { LockedDataFile::setReplaceHook({}); }
};

TEST(LockedDataFile, SecondCopyIsKeptOutUntilTheFirstLetsGo) {
    test_support::TempFolder folder;
    const auto file = folder / "TRACK.REC";
    test_support::writeFile(file, "old");
    DataFileFault fault = DataFileFault::None;
    auto first = LockedDataFile::open(file, fault);
    ASSERT_TRUE(first);
    EXPECT_FALSE(LockedDataFile::open(file, fault, 50ms));
    EXPECT_EQ(fault, DataFileFault::InUse);

    // A copy that waits while the first replaces the file locks the new file
    // and reads what the first wrote.
    std::optional<std::string> seen;
    std::thread second([&] {
        DataFileFault f = DataFileFault::None;
        auto late = LockedDataFile::open(file, f, 5s);
        if (late) seen = late->read();
    });
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(first->replace("new"));
    first.reset();
    second.join();
    EXPECT_EQ(seen, "new");
}

TEST(LockedDataFile, AStoppedReplacementLeavesTheOldFile) {
    ResetHook reset;
    for (const ReplaceStep stop : {ReplaceStep::TemporaryWritten, ReplaceStep::TemporarySynced}) {
        test_support::TempFolder folder;
        const auto file = folder / "FACTOR.VAL";
        test_support::writeFile(file, "before");
        LockedDataFile::setReplaceHook([stop](ReplaceStep step) {
            if (step == stop) throw std::runtime_error("killed");
        });
        {
            DataFileFault fault = DataFileFault::None;
            auto locked = LockedDataFile::open(file, fault);
            ASSERT_TRUE(locked);
            EXPECT_THROW(locked->replace("after"), std::runtime_error);
        }
        EXPECT_EQ(test_support::readFile(file), "before");
        // No temporary file is left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
}

TEST(LockedDataFile, ReplaceKeepsModeAndLinkAndLeavesNoEmptyFileBehind) {
    test_support::TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    const auto target = folder / "real" / "TRACK.REC";
    test_support::writeFile(target, "x");
    ::chmod(target.c_str(), 0640);
    const auto link = folder / "TRACK.REC";
    std::filesystem::create_symlink(target, link);
    DataFileFault fault = DataFileFault::None;
    {
        auto locked = LockedDataFile::open(link, fault);
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked->read(), "x");
        ASSERT_TRUE(locked->replace("yz"));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test_support::readFile(target), "yz");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Opening a missing file for an operation that then writes nothing
    // leaves no empty file; a folder is refused.
    const auto missing = folder / "NEW.VAL";
    { ASSERT_TRUE(LockedDataFile::open(missing, fault)); }
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(LockedDataFile::open(folder / "real", fault));
    EXPECT_EQ(fault, DataFileFault::Read);
}

TEST(LockedDataFile, BytesPastWhatWasReadAreKeptAfterTheNewOnes) {
    test_support::TempFolder folder;
    const auto file = folder / "TRACK.REC";
    // A file far longer than its format uses: only the head is read, and a
    // replacement keeps the rest byte for byte, twice over.
    std::string tail(3 << 20, '\0');
    for (std::size_t i = 0; i < tail.size(); ++i) tail[i] = static_cast<char>(i * 7);
    test_support::writeFile(file, "HEAD" + tail);
    DataFileFault fault = DataFileFault::None;
    {
        auto locked = LockedDataFile::open(file, fault);
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked->read(4), "HEAD");
        ASSERT_TRUE(locked->replace("head"));
        ASSERT_TRUE(locked->replace("Head"));
    }
    EXPECT_EQ(test_support::readFile(file), "Head" + tail);
    {
        auto locked = LockedDataFile::open(file, fault);
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked->read()->size(), 4 + tail.size());  // no limit: the whole file
        ASSERT_TRUE(locked->replace("x"));
    }
    EXPECT_EQ(test_support::readFile(file), "x");
}

}  // namespace
}  // namespace quendal
