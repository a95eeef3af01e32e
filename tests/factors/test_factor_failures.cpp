// Damaged factor files and read or write failures: no crash, nothing written
// that the user did not ask for, and no failed write passed off as saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>

#include "factors/factor_file.h"
#include "factors/factors_profile.h"
#include "tests/factors/factor_fixture.h"

namespace quendal::factors {
namespace {

using test::centred;
using test::FactorsRun;
using test::file;
using test::recordBytesOf;
using test::recordOf;

std::string withCount(std::string bytes, std::int16_t count) {
    bytes[20] = static_cast<char>(count & 0xFF);
    bytes[21] = static_cast<char>((count >> 8) & 0xFF);
    return bytes;
}

std::string filesBytes(const std::vector<FactorFile>& files) {
    const auto b = buildFactorVal(files);
    return std::string(b.begin(), b.end());
}

TEST(DamagedFactorFile, CountBeyondTheRecordsHeld) {
    for (const std::int16_t count : {std::int16_t{5}, std::int16_t{32767}}) {
        FactorsRun run;
        const std::string damaged = withCount(filesBytes({file("A"), file("B")}), count);
        run.setBytes(damaged);
        run.run("3");
        EXPECT_EQ(run.row(7), centred(" 1)  A", 25)) << count;
        EXPECT_EQ(run.row(8), centred(" 2)  B", 25)) << count;
        EXPECT_EQ(run.row(9), "") << count;
        run.run("3x5");  // leaving writes back only what the count record held
        EXPECT_EQ(run.bytes(), damaged);
        run.run("1NEW{ENTER}{F1}5");  // a new file goes behind the records held
        EXPECT_EQ(recordOf(run.bytes(), 4), recordBytesOf(file("NEW")));
        EXPECT_EQ(recordOf(run.bytes(), 1), recordOf(filesBytes({file("A"), file("B"), file("NEW")}), 1));
    }
}

TEST(DamagedFactorFile, NegativeCountAndPartialRecords) {
    {
        FactorsRun run;
        const std::string damaged = withCount(filesBytes({file("A")}), -2);
        run.setBytes(damaged);
        run.run("3");
        EXPECT_EQ(run.row(18), centred("No files to list!"));
        run.run("3x5");
        EXPECT_EQ(run.bytes(), damaged);
    }
    {  // 200 bytes: three whole records and a part of a fourth, which is not shown
        FactorsRun run;
        std::string bytes = withCount(filesBytes({file("A"), file("B"), file("C")}), 4).substr(0, 200);
        run.setBytes(bytes);
        run.run("3");
        EXPECT_EQ(run.row(8), centred(" 2)  B", 25));
        EXPECT_EQ(run.row(9), "");
        run.run("3x");
        EXPECT_EQ(run.bytes(), bytes);
    }
}

TEST(DamagedFactorFile, NamesWithControlBytesAreShownAsGlyphs) {
    FactorsRun run;
    std::string bytes = filesBytes({file("AB"), file("ZZ")});
    bytes[64 + 2] = '\x1b';
    bytes[64 + 3] = '\x07';
    bytes[64 + 19] = '\0';
    run.setBytes(bytes);
    run.run("3");
    const std::string raw = run.machine->screen().rowBytes(7);
    EXPECT_NE(raw.find(std::string("AB\x1b\x07", 4)),
              std::string::npos);  // a cell holds the byte, drawn as a glyph
    run.run("21{ENTER}{F1}");      // edited and saved: the stored name goes back unchanged
    EXPECT_EQ(recordOf(run.bytes(), 2).substr(0, 20), bytes.substr(64, 20));
}

TEST(DamagedFactorFile, FullCountRefusesAnotherFile) {
    FactorsRun run;
    std::string bytes(static_cast<std::size_t>(kMostRecords) * kRecordBytes, ' ');
    run.setBytes(withCount(bytes, kMostRecords));
    run.run("1NEW{ENTER}");
    EXPECT_EQ(run.row(18), centred(kFileFull));
    EXPECT_EQ(run.bytes().size(), bytes.size());
}

TEST(FactorFileFailures, FolderInPlaceOfTheFile) {
    FactorsRun run;
    std::filesystem::create_directory(run.factorVal());
    for (const char* keys : {"1", "2", "3", "4"}) {
        run.run(keys);
        EXPECT_EQ(run.row(18), centred(kCannotRead)) << keys;
        EXPECT_EQ(run.row(20), centred("Function Aborted...")) << keys;
    }
    run.run("5");
    EXPECT_TRUE(run.handedOver());
    EXPECT_TRUE(std::filesystem::is_directory(run.factorVal()));
}

TEST(FactorFileFailures, FullDiskIsReportedNotSaved) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    FactorsRun run;
    std::filesystem::create_symlink("/dev/full", run.factorVal());
    run.run("1X{ENTER}{F1}");
    EXPECT_EQ(run.row(18), centred(kNotSaved));
    EXPECT_EQ(run.row(20), centred("Function Aborted..."));
    run.run("1X{ENTER}{F1}x5");  // no file was added, so leaving loses nothing
    EXPECT_TRUE(run.handedOver());
}

TEST(FactorFileFailures, ReadOnlyFileCanBeListedButNotChanged) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    FactorsRun run;
    run.setFiles({file("A")});
    const std::string before = run.bytes();
    std::filesystem::permissions(run.factorVal(), std::filesystem::perms::owner_read);
    run.run("3");
    EXPECT_EQ(run.row(7), centred(" 1)  A", 25));
    run.run("21{ENTER}{F1}");
    EXPECT_EQ(run.row(18), centred(kNotSaved));
    EXPECT_EQ(run.bytes(), before);
}

// A run on FACTOR.VAL in memory, set up to fail.
struct InjectedRun {
    quendal::test_support::TempFolder folder;
    test::MemoryDisk disk;
    HeadlessMachine machine;
    FactorsProgram program;

    InjectedRun(const std::vector<FactorFile>& files, int replacesBeforeFailure, std::string_view keys)
        : disk{filesBytes(files), replacesBeforeFailure},
          machine((setUp(), folder.path()), keys),
          program(machine, std::make_unique<test::MemoryFactorVal>(disk)) {}
    void setUp() {
        quendal::test_support::putMenuExe(folder.path());
        quendal::test_support::writeFile(folder / "CONFIG.FIL", "C\r\nC\r\n");
    }
    std::string row(int r) { return machine.screen().rowText(r); }
};

void runIt(InjectedRun& r) {
    try {
        r.program.run();
    } catch (const RunEnds&) {
    }
}

TEST(FactorFileFailures, FailedDeletionLeavesTheFileAsItWas) {
    InjectedRun r({file("A"), file("B"), file("C")}, 0, "41{ENTER}Y");
    const auto before = r.disk.bytes;
    runIt(r);
    EXPECT_EQ(r.row(18), centred(kNotDeleted));
    EXPECT_EQ(r.row(20), centred("Function Aborted..."));
    EXPECT_EQ(r.program.lastRecord(), 4);  // the count stays with what is on disk
    EXPECT_EQ(r.disk.bytes, before);
}

TEST(FactorFileFailures, FailedSaveOfANewFileChangesNothing) {
    // The new record and the count record that takes it in are one write:
    // when it fails, neither is there.
    InjectedRun r({file("A")}, 0, "1X{ENTER}{F1}");
    const auto before = r.disk.bytes;
    runIt(r);
    EXPECT_EQ(r.row(18), centred(kNotSaved));
    EXPECT_EQ(r.program.lastRecord(), 2);
    EXPECT_EQ(r.disk.bytes, before);
}

TEST(FactorFileFailures, UnchangedCountThatCannotBeRewrittenIsNoLoss) {
    // Leaving rewrites the count record as it was; when that write fails no
    // file is lost, so the program goes straight back to MENU.
    InjectedRun r({file("A")}, 0, "3x5");
    const auto before = r.disk.bytes;
    runIt(r);
    EXPECT_EQ(r.machine.handedOverTo(), "C:MENU");
    EXPECT_EQ(r.disk.bytes, before);
}

TEST(FactorFileFailures, FileHeldByAnotherProgramIsReportedAndLeftAlone) {
    // Each change that finds the file locked says so and changes nothing.
    for (const char* keys : {"1X{ENTER}{F1}", "21{ENTER}{F1}", "41{ENTER}Y", "1A{ENTER}Y{F1}"}) {
        InjectedRun r({file("A"), file("B")}, -1, keys);
        r.disk.inUse = true;
        const auto before = r.disk.bytes;
        runIt(r);
        EXPECT_EQ(r.row(18), centred(kInUse)) << keys;
        EXPECT_EQ(r.row(20), centred("Function Aborted...")) << keys;
        EXPECT_EQ(r.disk.bytes, before) << keys;
    }
    InjectedRun left({file("A")}, -1, "5");  // leaving needs no write: it goes on to MENU
    left.disk.inUse = true;
    runIt(left);
    EXPECT_EQ(left.machine.handedOverTo(), "C:MENU");
}

}  // namespace
}  // namespace quendal::factors
