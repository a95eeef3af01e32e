// The readable source of FACTOR.VAL and the bundled demo file.
#include <gtest/gtest.h>

#include "factors/factor_file.h"
#include "factors/factor_source.h"
#include "tests/support/test_support.h"

namespace quendal::factors {
namespace {

TEST(FactorSource, ReadsFilesAndBuildsTheirRecords) {
    // Comment lines and empty lines give no file, blanks around the name are dropped, and a line
    // may end in CR LF or LF.
    const auto source = parseFactorSource(
        "# comment\n"
        "\n"
        "  SPRINT  | 0 | 100.0 -0.5 85 1 2 3 4 5 6\r\n"
        "ULTRA ONE | 25 | 1 1 1 1 1 1 1 1 -3276.8\n");
    ASSERT_EQ(source.error, "");
    ASSERT_EQ(source.files.size(), 2u);
    EXPECT_EQ(source.files[0].name, "SPRINT");
    // Values are turned into tenths: -0.5 becomes -5, 85 becomes 850, and -3276.8 becomes -32768,
    // the lowest a 16-bit field can take.
    EXPECT_EQ(source.files[0].values[1], -5);
    EXPECT_EQ(source.files[0].values[2], 850);
    EXPECT_EQ(source.files[1].raceCount, 25);
    EXPECT_EQ(source.files[1].values[8], -32768);

    auto bytes = buildFactorVal(source.files);
    ASSERT_EQ(bytes.size(), 3 * kRecordBytes);
    MemoryRecordStore store(bytes);
    // The count is the number of the last record, so two files give 3. With no files at all it is
    // 0, not 1, as the all-zero record below shows.
    EXPECT_EQ(readLastRecord(store), 3);
    EXPECT_EQ(findFileByName(store, 3, "ULTRA ONE"), 3);
    EXPECT_EQ(buildFactorVal({}), std::vector<std::uint8_t>(kRecordBytes, 0));
}

TEST(FactorSource, RefusesWhatTheProgramCouldNotHandle) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"A | 0 | 1 2 3\n", "line 1: expected nine values"},
        {"A 0 1 2 3 4 5 6 7 8 9\n", "line 1: expected NAME | RACES | nine values"},
        {"# x\n12 | 0 | 1 2 3 4 5 6 7 8 9\n", "line 2: the name begins with a number"},
        {"abc | 0 | 1 2 3 4 5 6 7 8 9\n", "line 1: the name holds lower-case letters, which cannot be typed"},
        {"ABCDEFGHIJKLMNOPQRSTU | 0 | 1 2 3 4 5 6 7 8 9\n", "line 1: the name is longer than 20 characters"},
        {"A | 0 | 1 2 3 4 5 6 7 8 9\nA | 0 | 1 2 3 4 5 6 7 8 9\n", "line 2: the name A is used twice"},
        {"A | 32768 | 1 2 3 4 5 6 7 8 9\n",
         "line 1: the race count must be a whole number from -32768 to 32767"},
        {"A | 0 | 1.25 2 3 4 5 6 7 8 9\n",
         "line 1: value 1.25 is not a number from -3276.8 to 3276.7 with at most one decimal"},
        {"A | 0 | 3276.8 2 3 4 5 6 7 8 9\n",
         "line 1: value 3276.8 is not a number from -3276.8 to 3276.7 with at most one decimal"},
    };
    for (const Case& c : cases) {
        const auto source = parseFactorSource(c.text);
        EXPECT_EQ(source.error, c.error) << c.text;
        // One bad line empties the whole result: in the duplicate case the first A is valid, yet
        // it is not returned either.
        EXPECT_TRUE(source.files.empty());
    }
}

TEST(FactorSource, DemoSourceHoldsThreeFilesAndAnUltraFile) {
    // The path is built from QUENDAL_SOURCE_DIR, which the build must define, so the test does not
    // depend on the folder it is started from.
    const auto text = quendal::test_support::readFile(std::filesystem::path(QUENDAL_SOURCE_DIR) /
                                                      "demo/factors/factors.txt");
    const auto source = parseFactorSource(text);
    ASSERT_EQ(source.error, "");
    // This is a lower bound, so files can be added to the demo without changing the test, as long
    // as one Ultra file remains.
    EXPECT_GE(source.files.size(), 3u);
    EXPECT_TRUE(std::any_of(source.files.begin(), source.files.end(),
                            [](const FactorFile& f) { return f.isUltra(); }));
}

}  // namespace
}  // namespace quendal::factors
