// The readable text of FACTOR.VAL and the bundled demo file.
#include <gtest/gtest.h>

#include "factors/factor_file.h"
#include "factors/readable_factors.h"
#include "tests/support/test_support.h"

namespace quendal::factors {
namespace {

// The files a text gives, or nothing when it is refused.
std::vector<FactorFile> filesOf(std::string_view text) {
    auto parsed = parseReadableFactors(text);
    auto* files = std::get_if<std::vector<FactorFile>>(&parsed);
    // The message part runs only when the check fails, so std::get<Refusal> is not called on a
    // good text, where it would throw. The failure does not stop the test; the caller goes on with
    // an empty list.
    EXPECT_TRUE(files) << describe(std::get<Refusal>(parsed));
    return files ? std::move(*files) : std::vector<FactorFile>{};
}

// The text mixes a comment, an empty line, blanks around a name and both line endings, and none of
// them reaches the records. Values become tenths: -0.5 is stored as -5, 85 as 850, and -3276.8 as
// -32768, the lowest 16-bit number.
TEST(ReadableFactors, ReadsFilesAndBuildsTheirRecords) {
    const auto files = filesOf(
        "# comment\n"
        "\n"
        "  SPRINT  | 0 | 100.0 -0.5 85 1 2 3 4 5 6\r\n"
        "ULTRA ONE | 25 | 1 1 1 1 1 1 1 1 -3276.8\n");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "SPRINT");
    EXPECT_EQ(files[0].values[1], -5);
    EXPECT_EQ(files[0].values[2], 850);
    EXPECT_EQ(files[1].raceCount, 25);
    EXPECT_EQ(files[1].values[8], -32768);

    auto bytes = buildFactorVal(files);
    ASSERT_EQ(bytes.size(), 3 * kRecordBytes);
    MemoryRecordStore store(bytes);
    // Two files after the count record make 3 the last record, and the second file is found there.
    EXPECT_EQ(readLastRecord(store), 3);
    EXPECT_EQ(findFileByName(store, 3, "ULTRA ONE"), 3);
    // No files still give one record, all zero, so the count is then 0 and not 1.
    EXPECT_EQ(buildFactorVal({}), std::vector<std::uint8_t>(kRecordBytes, 0));
}

TEST(ReadableFactors, RefusesWhatTheProgramCouldNotHandle) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"A | 0 | 1 2 3\n", "line 1, VALUES: expected nine values"},
        {"A 0 1 2 3 4 5 6 7 8 9\n", "line 1, NAME: expected NAME | RACES | nine values"},
        {"# x\n12 | 0 | 1 2 3 4 5 6 7 8 9\n", "line 2, NAME: the name begins with a number"},
        {"abc | 0 | 1 2 3 4 5 6 7 8 9\n",
         "line 1, NAME: the name holds lower-case letters, which cannot be typed"},
        {"ABCDEFGHIJKLMNOPQRSTU | 0 | 1 2 3 4 5 6 7 8 9\n",
         "line 1, NAME: the name is longer than 20 characters"},
        {"A | 0 | 1 2 3 4 5 6 7 8 9\nA | 0 | 1 2 3 4 5 6 7 8 9\n", "line 2, NAME: the name A is used twice"},
        {"A | 32768 | 1 2 3 4 5 6 7 8 9\n",
         "line 1, RACES: the race count must be a whole number from -32768 to 32767"},
        {"A | 0 | 1.25 2 3 4 5 6 7 8 9\n",
         "line 1, Kennel: value 1.25 is not a number from -3276.8 to 3276.7 with at most one decimal"},
        {"A | 0 | 3276.8 2 3 4 5 6 7 8 9\n",
         "line 1, Kennel: value 3276.8 is not a number from -3276.8 to 3276.7 with at most one decimal"},
        {"A | 0 | 1 2 3 4 5 6 7 8 \xc2\x9b\n",
         "line 1, Wild Card: value \\u009B is not a number from -3276.8 to 3276.7 with at most one decimal"},
    };
    for (const Case& c : cases) {
        const auto source = parseReadableFactors(c.text);
        // Has to stop the test on failure, as std::get below would throw on a text that was
        // accepted.
        ASSERT_TRUE(std::holds_alternative<Refusal>(source)) << c.text;
        EXPECT_EQ(describe(std::get<Refusal>(source)), c.error) << c.text;
    }
}

TEST(ReadableFactors, DemoSourceHoldsThreeFilesAndAnUltraFile) {
    const auto text = quendal::test_support::readFile(std::filesystem::path(QUENDAL_SOURCE_DIR) /
                                                      "demo/factors/factors.txt");
    const auto files = filesOf(text);
    EXPECT_GE(files.size(), 3u);
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const FactorFile& f) { return f.isUltra(); }));
}

}  // namespace
}  // namespace quendal::factors
