// The numbers of a track as the user types and sees them: the record time,
// length and rating formats, and the values taken from typed text (read
// exactly, digit by digit, with readDecimal).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/numeric.h"

namespace quendal::tracks {

// "30.50", " 9.99", "  .05", "  .00": seconds right-aligned in 2, point, hundredths.
// Values this program never writes (another program's) fill their width
// with asterisks, so they never break the grid: "*****", "****", "*****".
std::string formatRecord(int hundredths);
// The digits right-aligned in 4 characters.
std::string formatLength(int length);
// The digits right-aligned in 4, a point inserted before the last: " 25.5", "100.0", "   .5".
std::string formatRating(int tenths);

// What a value outside its range shows as: asterisks filling the field.
inline constexpr char kOutOfRangeMark = '*';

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
