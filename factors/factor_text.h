// How factor values and names look and are taken from typed text: the
// six-character value display form, the editor's entry rule and the rule
// that keeps names apart from file numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendal::factors {

inline constexpr std::size_t kValueWidth = 6;

// The six-character form of a count of tenths: 1000 -> " 100.0", -5 -> "   -.5".
// Values below -9999 tenths would lose their minus sign in that form; they
// are shown instead as the sign and the whole part, right-aligned and
// without a point (-12345 -> " -1234"), so a negative value never looks positive.
std::string valueText(std::int16_t tenths);

// The editor's entry rule: the numeric reading x of a typed text becomes
// 10 x tenths with further digits dropped (12.34 -> 123), when the text is
// not empty and x lies between -200 and 200. Digits beyond the first decimal
// are cut toward zero for negative entries too (-1.25 -> -12). Nullopt: the
// value stays as it was.
std::optional<std::int16_t> entryTenths(std::string_view text);

// A factor file name must not begin with a non-zero number (12, 3RD, -5, .5
// and 1E2 are refused; ABC, 0, 00, 0.0X and A12 are accepted).
bool nameReadsAsZero(std::string_view name);

}  // namespace quendal::factors
