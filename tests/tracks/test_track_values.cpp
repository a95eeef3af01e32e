// Record times, lengths and ratings: display formats and values from typed text.
#include <gtest/gtest.h>

#include "tracks/track_values.h"

namespace quendal::tracks {
namespace {

// Checks both directions between the stored integers and the text on screen. The formatters turn
// hundredths of a second, whole lengths and tenths of a percent into right-aligned text of fixed
// width. The parsers turn typed text into an optional integer, empty when the input is refused.
TEST(TrackFormats, RecordLengthAndRating) {
    EXPECT_EQ(formatRecord(3050), "30.50");
    EXPECT_EQ(formatRecord(999), " 9.99");
    EXPECT_EQ(formatRecord(50), "  .50");
    EXPECT_EQ(formatRecord(5), "  .05");
    EXPECT_EQ(formatRecord(0), "  .00");
    EXPECT_EQ(formatRecord(9900), "99.00");
    EXPECT_EQ(formatLength(0), "   0");
    EXPECT_EQ(formatLength(550), " 550");
    EXPECT_EQ(formatLength(4500), "4500");
    EXPECT_EQ(formatRating(255), " 25.5");
    EXPECT_EQ(formatRating(1000), "100.0");
    EXPECT_EQ(formatRating(50), "  5.0");
    EXPECT_EQ(formatRating(5), "   .5");
}

// The third decimal decides the rounding: 1.234 gives 123 and 1.235 gives 124. The range ends at
// 99.00, so 99.01 is refused, and a comma ends the number, so "12,5" reads as 12.
TEST(TrackValues, RecordTimesInHundredthsWithHalvesRoundedUp) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"30.5", 3050},  {"29.99", 2999}, {"1.234", 123}, {"1.235", 124},
                 {"9.995", 1000}, {"99", 9900},    {"99.01", {}},  {"99.00", 9900},
                 {".", 0},        {"12,5", 1200},  {"0", 0}};
    for (const Case& c : cases) EXPECT_EQ(recordFromText(c.text), c.value) << c.text;
}

TEST(TrackValues, LengthsWithHalvesRoundedUp) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"4500", 4500}, {"4501", {}}, {"45.5", 46}, {"44.5", 45},
                 {"44.4", 44},   {"550", 550}, {",", 0}};
    for (const Case& c : cases) EXPECT_EQ(lengthFromText(c.text), c.value) << c.text;
}

// One number is a percentage; two are starts and wins, divided and cut, not rounded: 3,2 gives 2 *
// 1000 / 3 = 666. Zero starts or more wins than starts are refused.
TEST(TrackValues, RatingsFromPercentOrStartsAndWins) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"25.5", 255},  {"20,5", 250}, {"3,1", 333},   {"33.3", 333},  {"100", 1000},
                 {"100.1", {}},  {"0", 0},      {"0,0", {}},    {"5,6", {}},    {"3,2", 666},
                 {"7,10", {}},   {"10,7", 700}, {"1.5,1", 666}, {"4,1.5", 375}, {"9999999,1", 0},
                 {"12.34", 123}, {",5", {}},    {"5,", 0}};
    for (const Case& c : cases) EXPECT_EQ(ratingFromText(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace quendal::tracks
