// Numbers in text: reading the number a text begins with, rounding into
// 16-bit fields, and writing numbers into messages and labels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendal {

// The number a text begins with: leading blanks skipped, an optional sign,
// digits with at most one decimal point, an optional exponent ("E" or "D",
// either case, optional sign, digits). Reading stops at the first character
// that cannot continue the number; no digits reads as 0. Huge exponents give
// +-infinity-free results: the value is clamped to +-1e30.
double readNumber(std::string_view text);

// The longest leading part of a text that reads as a decimal number (leading
// blanks, an optional sign, digits with at most one point), kept exactly as
// digits and a count of decimals: "33.3" is 333 with 1 decimal. A text with
// no digits there reads as 0. Only the first 7 significant digits are read
// (the numeric fields are at most 7 characters), so no arithmetic on a
// value can overflow. Used where a typed value must be taken exactly, so
// that 33.3 is 333 tenths and 2.3 is 23, never 22 through a binary fraction.
struct Decimal {
    std::int64_t digits = 0;  // sign included
    int decimals = 0;
};
Decimal readDecimal(std::string_view text);

// Nearest whole number for a 16-bit field. Halves round to the even
// neighbour (as the PC's BASIC did: 2.5 -> 2, 3.5 -> 4); values beyond the
// 16-bit range are clamped to -32768 .. 32767.
std::int16_t roundToInt16(double value);

// Nearest whole number as a wider integer, same halving rule, clamped to
// +-2^31.
long roundToLong(double value);

// A number in a message: a blank before it when not negative, "-" when
// negative, nothing after. Whole numbers only: numberText(3) is " 3".
std::string numberText(long value);

// Post label: the last two characters of numberText ("5" -> " 5", 12 -> "12").
std::string postLabel(long dogNumber);

}  // namespace quendal
