/*
 * Checks a reader that hands out comma- or line-separated fields one at a time, from bytes in
 * memory or from a file. Each call to next() moves on by one field, and fieldLine(), atEnd() and
 * failed() then describe where that left the reader. Running out of input yields empty fields, so
 * callers need the state calls to tell an empty field from the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/seq_fields.h"
#include "tests/support/test_support.h"

namespace quendal {
namespace {

// Asking for more fields than the bytes hold is fine: the surplus comes back empty, which is why
// short cases below are padded with "".
std::vector<std::string> fields(std::string_view bytes, int count) {
    SequentialFieldReader reader(bytes);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(reader.next());
    return out;
}

using Fields = std::vector<std::string>;

TEST(SequentialFields, SplitsOnCommasAndLineEnds) {
    struct Case {
        std::string bytes;
        Fields expected;
    } cases[] = {
        {"8,Rapid Rex,120\r\n", {"8", "Rapid Rex", "120", ""}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"   lead,  trail   ,x", {"lead", "trail", "x", ""}},
        {"\"Smith, J\",5", {"Smith, J", "5", "", ""}},
        {"\"two\r\nlines\"junk,next", {"two\r\nlines", "next", "", ""}},
        {"\"open quote, runs on", {"open quote, runs on", "", "", ""}},
        {",,x", {"", "", "x", ""}},
        {"", {"", "", "", ""}},
        {"A\x1a"
         "B",
         {"A", "", "", ""}},  // Ctrl-Z ends a PC text file
    };
    for (const Case& c : cases) EXPECT_EQ(fields(c.bytes, 4), c.expected) << c.bytes;
}

TEST(SequentialFields, SaysOnWhichLineEachFieldBegan) {
    // LF, CR LF and a lone CR each end one line; a quoted line end counts too.
    SequentialFieldReader reader(std::string_view("a,b\n\"c\r\nd\",e\rf\r\n  g  "));
    const std::pair<const char*, int> expected[] = {{"a", 1}, {"b", 1}, {"c\r\nd", 2},
                                                    {"e", 3}, {"f", 4}, {"g", 5}};
    for (const auto& [field, line] : expected) {
        EXPECT_EQ(reader.next(), field);
        EXPECT_EQ(reader.fieldLine(), line) << field;
    }
    EXPECT_EQ(reader.next(), "");
    EXPECT_EQ(reader.fieldLine(), 5);  // past the end: the last field's line
}

TEST(SequentialFields, LongFieldsAreCutAndTheRestSkipped) {
    const std::string big(100000, 'x');
    const Fields got = fields(big + ",next", 2);
    // Without skipping the cut-off part, the second field would be more of the x run instead of
    // "next".
    EXPECT_EQ(got[0], std::string(kMaxFieldLength, 'x'));
    EXPECT_EQ(got[1], "next");
}

TEST(SequentialFields, ReadsFromAFileAndAMissingFileReadsEmpty) {
    test_support::TempFolder folder;
    test_support::writeFile(folder / "F.DAT", "\"Race day\",2\r\n");
    SequentialFieldReader reader(folder / "F.DAT");
    EXPECT_EQ(reader.next(), "Race day");
    EXPECT_EQ(reader.next(), "2");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.failed());
    SequentialFieldReader missing(folder / "NONE.DAT");
    EXPECT_EQ(missing.next(), "");
    // An empty field alone looks like an empty file; only failed() tells them apart.
    EXPECT_TRUE(missing.failed());
    // A folder in the file's place cannot be read either.
    std::filesystem::create_directory(folder / "DIR.DAT");
    // Some systems let a folder be opened and fail only on the read, so failed() is asked after
    // next().
    SequentialFieldReader folderReader(folder / "DIR.DAT");
    EXPECT_EQ(folderReader.next(), "");
    EXPECT_TRUE(folderReader.failed());
}

}  // namespace
}  // namespace quendal
