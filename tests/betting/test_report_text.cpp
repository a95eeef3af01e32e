// Label lists, their sorting and centring within a width.
#include <gtest/gtest.h>

#include "betting/report_text.h"

namespace quendal::betting {
namespace {

TEST(SortCombination, PutsLabelsInAscendingOrderAndKeepsSeparators) {
    struct Case {
        const char* list;
        const char* sorted;
    };
    const Case cases[] = {
        {"12- 3- 7", " 3- 7-12"},
        {" 9 10", " 9 10"},  // a one-digit label sorts before a two-digit one
        {"10  9", " 9 10"},
        {" 5", " 5"},  // one label
        {"", ""},
        {" 7- 5- 3- 1", " 1- 3- 5- 7"},
        {"12- 3  5", " 3- 5 12"},  // mixed separators stay in their places
        {"16-15-14-13-12-11-10- 9- 8- 7- 6- 5- 4- 3- 2- 1",
         " 1- 2- 3- 4- 5- 6- 7- 8- 9-10-11-12-13-14-15-16"},
        {" 5- 5", " 5- 5"},
    };
    for (const auto& c : cases) EXPECT_EQ(sortCombination(c.list), c.sorted) << c.list;
}

TEST(CentreWithin, PadsToTheWidthWithTheOddBlankBehind) {
    struct Case {
        const char* text;
        int width;
        std::string result;
    };
    const Case cases[] = {
        {" 5", 8, "    5   "},
        {" 5", 5, "  5  "},
        {" 5", 2, " 5"},
        {"", 3, "   "},
        {"abc", 2, "ab"},  // longer than the width: cut to it
        {"abc", 0, ""},
        {"x", 100, std::string(49, ' ') + "x" + std::string(50, ' ')},  // far wider than the text: filled
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centreWithin(c.text, c.width), c.result) << c.text << " in " << c.width;
    }
}

TEST(RaceLine, WritesTheNumberAsAMessageDoes) {
    EXPECT_EQ(raceLine(3), "Race # 3");
    EXPECT_EQ(raceLine(12), "Race # 12");
    EXPECT_EQ(joinLabels({" 3", "12", " 5"}, '-'), " 3-12- 5");
    EXPECT_EQ(joinLabels({}, '-'), "");
}

}  // namespace
}  // namespace quendal::betting
