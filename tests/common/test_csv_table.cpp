// The CSV reader under every card, results and form file: each row knows
// the line it starts on, whatever ends the lines and wherever quotes run
// across them.
#include <gtest/gtest.h>

#include "common/csv_table.h"

namespace quendal {
namespace {

TEST(CsvTable, EachRowKnowsTheLineItStartsOn) {
    const struct {
        std::string bytes;
        std::vector<int> lines;
    } cases[] = {
        {"a,b\nc,d\n", {1, 2}},
        {"a,b\r\nc,d\r\n", {1, 2}},
        {"a,b\rc,d\r", {1, 2}},               // old Mac line ends
        {"a,b\n\n   \n,,\nc,d", {1, 5}},      // blank lines left out; no last line end
        {"a,\"x\r\ny\"\r\nc,d\r\n", {1, 3}},  // a quoted line end inside a field
        {"\xEF\xBB\xBF"
         "a\r\n\r\n\"q\nq\nq\"\nz\n",
         {1, 3, 6}},
    };
    for (const auto& c : cases) {
        const CsvText text = readCsv(c.bytes);
        ASSERT_EQ(text.error, "") << c.bytes;
        std::vector<int> lines;
        for (const CsvRow& row : text.rows) lines.push_back(row.line);
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
    const CsvText bad = readCsv("a,b\nc,\"d\ne\"f\n");
    EXPECT_EQ(bad.errorLine, 3);
    EXPECT_TRUE(bad.rows.empty());
}

}  // namespace
}  // namespace quendal
