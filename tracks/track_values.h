// The numbers of a track as the user types and sees them: decimal reading,
// the record time, length and rating formats, and the values taken from
// typed text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendal::tracks {

// The longest leading part of a text that reads as a decimal number (leading
// blanks, an optional sign, digits with at most one point), kept exactly as
// digits and a count of decimals: "33.3" is 333 with 1 decimal. A text with
// no digits there reads as 0. Only the first 7 significant digits are read
// (the fields are 7 characters at most), so no arithmetic on a value can
// overflow.
struct Decimal {
    std::int64_t digits = 0;  // sign included
    int decimals = 0;
};
Decimal readDecimal(std::string_view text);

// "30.50", " 9.99", "  .05", "  .00": seconds right-aligned in 2, point, hundredths.
std::string formatRecord(int hundredths);
// The digits right-aligned in 4 characters.
std::string formatLength(int length);
// The digits right-aligned in 4, a point inserted before the last: " 25.5", "100.0", "   .5".
std::string formatRating(int tenths);

// A typed record time in seconds as hundredths, or nothing when out of
// 0..9900. Exact halves of a hundredth round up ("1.235" gives 124): the
// value is taken from the decimal digits typed, so what looks like a half
// is one.
std::optional<int> recordFromText(std::string_view text);
// A typed length 0..4500, halves rounded up the same way ("45.5" gives 46).
std::optional<int> lengthFromText(std::string_view text);
// A kennel rating in tenths of a percent from a win percentage ("25.5") or
// from "starts,wins" ("20,5"), the fraction dropped; nothing when the result
// is outside 0..1000 or the starts are 0. Computed from the decimal digits,
// so "33.3" gives 333 exactly.
std::optional<int> ratingFromText(std::string_view text);

}  // namespace quendal::tracks
