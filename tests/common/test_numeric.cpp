/*
 * Checks, as tables of input and expected result, how text becomes numbers and numbers become
 * text: leading numbers are read leniently, decimals kept as whole digits, values narrowed to
 * sixteen bits and labels padded. The tests share no state.
 */
#include <gtest/gtest.h>

#include "common/numeric.h"

namespace quendal {
namespace {

// An exponent counts only when digits follow its letter, so "3E+" is 3 while "2D2" is 200; huge
// results stop at plus or minus 1e30.
TEST(ReadNumber, TakesTheNumberATextBeginsWith) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"  42", 42},
        {"+7", 7},
        {"-3.5", -3.5},
        {"12abc", 12},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"-.", 0},
        {"+", 0},
        {"1E3", 1000},
        {"1e3", 1000},
        {"2D2", 200},
        {"1.5E-1", 0.15},
        {"3E", 3},
        {"3E+", 3},
        {"7 8", 7},
        {"1,5", 1},
        {" - 5", 0},
        {"\t9", 9},
        {"1E999999", 1e30},
        {"-1E999999", -1e30},
        {"0012", 12},
        {"1E-99999", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadNumber, VeryLongDigitRunsKeepTheirMagnitude) {
    // The digits alone are about 1.1E499, past a double's range, so clamping them before E-499 is
    // applied would lose the value.
    EXPECT_DOUBLE_EQ(readNumber(std::string(500, '1') + "E-499"), readNumber("1.11111111111111111"));
    EXPECT_DOUBLE_EQ(readNumber(std::string(100000, '9')), 1e30);
}

// The value is digits divided by ten to the power decimals: "0.05" gives 5 and 2.
TEST(ReadDecimal, KeepsTheLeadingNumberExactlyAsDigits) {
    struct Case {
        const char* text;
        std::int64_t digits;
        int decimals;
    } cases[] = {{"33.3", 333, 1}, {"12,5", 12, 0}, {".", 0, 0},      {",", 0, 0},  {"", 0, 0},
                 {"1.2.3", 12, 1}, {"007", 7, 0},   {"-2.5", -25, 1}, {" 4", 4, 0}, {"0.05", 5, 2}};
    for (const Case& c : cases) {
        const Decimal d = readDecimal(c.text);
        EXPECT_EQ(d.digits, c.digits) << c.text;
        EXPECT_EQ(d.decimals, c.decimals) << c.text;
    }
}

// Of two equally near integers the even one is taken: 2.5 gives 2, 3.5 gives 4.
TEST(RoundToInt16, RoundsHalvesToEvenAndClampsToSixteenBits) {
    struct Case {
        double value;
        int expected;
    } cases[] = {{2.4, 2},         {2.5, 2},       {3.5, 4},         {-2.5, -2},    {-2.6, -3},
                 {32767.4, 32767}, {40000, 32767}, {-40000, -32768}, {1e30, 32767}, {0.5, 0}};
    for (const Case& c : cases) EXPECT_EQ(roundToInt16(c.value), c.expected) << c.value;
}

// The blank stands where a minus sign would, so "Race #" brings none of its own.
TEST(NumberText, BlankBeforeNonNegativeAndMinusBeforeNegative) {
    EXPECT_EQ("Race #" + numberText(3), "Race # 3");
    EXPECT_EQ(numberText(0), " 0");
    EXPECT_EQ(numberText(-12), "-12");
    EXPECT_EQ(postLabel(5), " 5");
    EXPECT_EQ(postLabel(12), "12");
}

}  // namespace
}  // namespace quendal
