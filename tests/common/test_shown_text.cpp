// Outside text in messages: control characters escaped, long fields cut,
// and the one refusal shape printed with the parts that are known.
#include <gtest/gtest.h>

#include "common/refusal.h"
#include "common/shown_text.h"

namespace quendal {
namespace {

TEST(ShownText, ControlsAreEscapedAndLongTextIsCut) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Riverside Park", "Riverside Park"},
        {"Caf\xC3\xA9 \xE2\x86\x92", "Caf\xC3\xA9 \xE2\x86\x92"},  // UTF-8 letters and signs stay
        {"esc\x1B]0;PW\x07.csv", "esc\\x1B]0;PW\\x07.csv"},        // C0: an OSC title sequence
        {"del\x7F", "del\\x7F"},                                   // DEL
        {"csi\xC2\x9B"
         "2J",
         "csi\\u009B2J"},  // C1 written in UTF-8
        {"raw\x9B"
         "2J",
         "raw\\x9B2J"},                // a lone byte that is not UTF-8
        {"back\\x1B", "back\\\\x1B"},  // an escape cannot be faked
        {std::string(61, 'x'), std::string(60, 'x') + "…"},
        {std::string(60, 'x'), std::string(60, 'x')},
        {std::string(30, '\x01') + std::string(40, 'y'),
         [] {
             std::string s;
             for (int i = 0; i < 30; ++i) s += "\\x01";
             return s + std::string(30, 'y') + "…";
         }()},
    };
    for (const auto& c : cases) EXPECT_EQ(shownText(c.text), c.shown) << c.text;
    EXPECT_EQ(shownText(std::string(900 * 1024, 'n')).size(), 60u + std::string("…").size());
}

TEST(Refusal, DescribeShowsTheKnownPartsInOneStyle) {
    EXPECT_EQ(describe({"card.csv", 3, "score", "\"abc\" is not a number"}),
              "card.csv, line 3, score: \"abc\" is not a number");
    EXPECT_EQ(describe({"card.csv", 1, "", "no header row"}), "card.csv, line 1: no header row");
    EXPECT_EQ(describe({"card.csv", 0, "", "no such file"}), "card.csv: no such file");
    EXPECT_EQ(describe({"", 0, "--meeting", "the text is empty"}), "--meeting: the text is empty");
    EXPECT_EQ(describe({"a\x1B[2J.csv", 0, "", "no such file"}), "a\\x1B[2J.csv: no such file");
}

}  // namespace
}  // namespace quendal
