// The value display form, the editor's entry rule and the name rule.
#include <gtest/gtest.h>

#include "factors/factor_text.h"

namespace quendal::factors {
namespace {

// Checks three text rules with tables of cases: how a value held in tenths is shown, how typed
// text becomes tenths, and which names pass the name rule. The tables share nothing, and a failed
// case prints its input. Each expected display is six characters wide, so 5 tenths is four blanks
// and ".5", with no zero before the point.
TEST(FactorText, ValueDisplayForm) {
    struct Case {
        std::int16_t tenths;
        const char* shown;
    } cases[] = {
        {1000, " 100.0"},
        {2000, " 200.0"},
        {-2000, "-200.0"},
        {123, "  12.3"},
        {10, "   1.0"},
        {5, "    .5"},
        {0, "    .0"},
        {-5, "   -.5"},
        {-9999, "-999.9"},
        {32767, "3276.7"},
        {10000, "1000.0"},
        // Below -9999 the sign is kept and the tenths are dropped.
        {-10000, " -1000"},
        {-12345, " -1234"},
        {-32768, " -3276"},
    };
    for (const Case& c : cases) EXPECT_EQ(valueText(c.tenths), c.shown) << c.tenths;
}

// Values from -200 to 200 pass, both ends included. Reading stops at a second point or a later
// minus: "1.2.3" gives 12 and "5-3" gives 50.
TEST(FactorText, EntryRule) {
    struct Case {
        const char* typed;
        std::optional<std::int16_t> tenths;
    } cases[] = {
        {"-200", -2000},
        {"200", 2000},
        {"200.1", std::nullopt},
        {"-250", std::nullopt},
        {"-200.0", -2000},
        {"12.34", 123},
        {"1.2.3", 12},
        {"-", 0},
        {".", 0},
        {"100.25", 1002},
        {"2.3", 23},
        {"0.7", 7},
        {"-.5", -5},
        {"", std::nullopt},
        {"5-3", 50},
        {"--5", 0},
        {"-1.25", -12},  // cut toward zero
        {"-0.09", 0},
        {"199.99", 1999},
        {"200.00", 2000},
        {"00012", 120},
    };
    for (const Case& c : cases) EXPECT_EQ(entryTenths(c.typed), c.tenths) << c.typed;
}

// Blanks in front are skipped before the leading number is read, so "  7UP" counts as 7 and is
// refused, while "0.0X" counts as 0 and passes.
TEST(FactorText, NameRule) {
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"ABC", true}, {"0", true},    {"00", true},   {"0.0X", true},   {"A12", true},
        {"A1", true},  {" ABC", true}, {"12", false},  {"3RD", false},   {"-5", false},
        {".5", false}, {"1E2", false}, {"0.5", false}, {"  7UP", false},
    };
    for (const Case& c : cases) EXPECT_EQ(nameReadsAsZero(c.name), c.accepted) << c.name;
}

}  // namespace
}  // namespace quendal::factors
