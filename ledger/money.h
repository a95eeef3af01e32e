// Money as the ledger and the back-test keep it: a ticket's cost and return
// in whole cents of the unit's currency, a dividend in ten-thousandths, and
// sums over many bets in a type that no season can fill. The exact reading
// of an amount the user writes (no rounding, nothing past its last place),
// the largest amounts (docs/ledger.md, "The largest amounts"), and money and
// shares as the reports write them.
//
// The limits keep every product of one ticket in range: a ticket costs at
// most kLargestStake and returns at most kLargestPayoff times its stake, so
// at most kLargestReturn; a bet's sums are kept in Cents, a season's in
// CentSum.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/refusal.h"

namespace quendal::ledger {

// One ticket's cost or return, one bet's sums: whole cents.
using Cents = std::int64_t;
// A sum of many bets' cents (a season's staked, returned, profit).
using CentSum = __int128;
// A dividend or the stake it is quoted for, in ten-thousandths of a unit (5.60 is 56000).
using Dividend = std::int64_t;

inline constexpr int kCentPlaces = 2;
inline constexpr Cents kCentsPerUnit = 100;
inline constexpr int kDividendPlaces = 4;
inline constexpr Dividend kDividendScale = 10000;

// The most one ticket may cost (--unit) and the largest cap (--cap): 10,000.00.
inline constexpr Cents kLargestStake = 10'000 * kCentsPerUnit;
// The most a ticket may return for each unit it stakes: a dividend at most
// this many times the stake it is quoted for, odds at most this (decimal).
inline constexpr std::int64_t kLargestPayoff = 10'000'000;
// The largest stake a dividend may be quoted for (--base): 10,000.
inline constexpr Dividend kLargestBase = 10'000 * kDividendScale;
// Hence the most one ticket returns.
inline constexpr Cents kLargestReturn = kLargestStake * kLargestPayoff;

// How an amount is written: to `places` decimals, from one step of them
// (0.01 for cents) to `largest` steps.
struct AmountRule {
    int places = kCentPlaces;
    std::int64_t largest = kLargestStake;
};
inline constexpr AmountRule kStakeRule{kCentPlaces, kLargestStake};
inline constexpr AmountRule kBaseRule{kDividendPlaces, kLargestBase};

// Why an amount is not one the rule takes.
enum class AmountFault {
    NotANumber,     // not a number written in decimal
    NotAboveZero,   // 0 or less
    PastItsPlaces,  // a part finer than the rule's last place (0.005 for cents)
    TooLarge,       // above the rule's largest amount
};

// The steps of the rule that a text writes ("2", "0.50", "+2", "1e3",
// "2.500"), exactly: the decimal digits themselves, never a binary fraction.
[[nodiscard]] std::variant<std::int64_t, AmountFault> exactAmount(std::string_view text, AmountRule rule);
// The same of a number already read from such a text (a stake passed as a
// double): its shortest decimal form, read exactly.
[[nodiscard]] std::variant<std::int64_t, AmountFault> exactAmount(double amount, AmountRule rule);

// Steps of the rule in plain decimal, trailing zeros left out: "0.01", "10000", "2.5".
std::string plainAmount(std::int64_t steps, int places);
// What an option's amount is refused for, after "--unit: ": "0.005 is not an
// amount above 0 in whole cents", "20000 is outside 0.01 to 10000".
std::string amountProblem(std::string_view written, AmountFault fault, AmountRule rule);

// An option's amount (--unit, --cap, --base) in steps of the rule, or its
// refusal naming the option.
[[nodiscard]] Checked<std::int64_t> amountOption(std::string_view option, std::string_view text,
                                                 AmountRule rule);

// "12.35", "-3.40": cents as units with two decimals.
std::string moneyText(CentSum cents);
// Cents, or ten-thousandths, as a number of units (for JSON and the ledger's views).
double unitsOf(CentSum cents);
double unitsOfDividend(Dividend dividend);
// Ten-thousandths of a number of units, rounded to the nearest; an amount
// beyond what a Dividend holds (only a ledger's stored value written before
// the largest amounts) is held at the largest, never wrapped.
Dividend dividendOfUnits(double units);

// A share (0.123) as the reports write it: "12.3%", "-" when there is none.
std::string percentText(const std::optional<double>& share);
// A ROI as JSON gives it, in the ledger and the back-test alike: to four places.
double roundedRoi(double roi);

}  // namespace quendal::ledger
