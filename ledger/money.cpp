// Reading amounts exactly and writing money and shares (money.h).
#include "ledger/money.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quendal::ledger {
namespace {

// More digits than any amount of a rule can have: beyond them a number is too large.
constexpr std::size_t kMostDigits = 18;
// An exponent beyond this cannot make any amount either way.
constexpr long kLargestExponent = 1000;
constexpr int kRoiPlaces = 4;

std::int64_t powerOfTen(int places) {
    std::int64_t power = 1;
    for (int i = 0; i < places; ++i) power *= 10;
    return power;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number's decimal digits without a sign, with how many stand after the point.
struct DecimalDigits {
    std::string digits;
    long fraction = 0;
    long exponent = 0;
};

// The digits of "12.50e3", or nullopt for anything that is not such a number.
std::optional<DecimalDigits> decimalDigits(std::string_view text) {
    DecimalDigits read;
    std::size_t at = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (isDigit(text[at])) {
            read.digits += text[at];
            if (point) ++read.fraction;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (read.digits.empty()) return std::nullopt;
    if (at == text.size()) return read;
    if (text[at] != 'e' && text[at] != 'E') return std::nullopt;
    ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (at == text.size()) return std::nullopt;
    for (; at < text.size(); ++at) {
        if (!isDigit(text[at])) return std::nullopt;
        read.exponent = std::min(read.exponent * 10 + (text[at] - '0'), kLargestExponent);
    }
    if (negative) read.exponent = -read.exponent;
    return read;
}

}  // namespace

std::variant<std::int64_t, AmountFault> exactAmount(std::string_view text, AmountRule rule) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::optional<DecimalDigits> read = decimalDigits(text);
    if (!read) return AmountFault::NotANumber;
    std::string& digits = read->digits;
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty() || negative) return AmountFault::NotAboveZero;
    // The amount is digits x 10^power steps of the rule.
    long power = read->exponent - read->fraction + rule.places;
    while (digits.back() == '0') {
        digits.pop_back();
        ++power;
    }
    if (power < 0) return AmountFault::PastItsPlaces;
    if (digits.size() + static_cast<std::size_t>(power) > kMostDigits) return AmountFault::TooLarge;
    std::int64_t steps = 0;
    for (const char c : digits) steps = steps * 10 + (c - '0');
    steps *= powerOfTen(static_cast<int>(power));
    if (steps > rule.largest) return AmountFault::TooLarge;
    return steps;
}

std::variant<std::int64_t, AmountFault> exactAmount(double amount, AmountRule rule) {
    if (std::isnan(amount)) return AmountFault::NotANumber;
    if (std::isinf(amount)) return amount > 0 ? AmountFault::TooLarge : AmountFault::NotAboveZero;
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), amount);
    return exactAmount(std::string_view(text.data(), static_cast<std::size_t>(written.ptr - text.data())),
                       rule);
}

std::string plainAmount(std::int64_t steps, int places) {
    if (steps < 0) return "-" + plainAmount(-steps, places);
    const std::int64_t scale = powerOfTen(places);
    std::string text = std::to_string(steps / scale);
    std::string fraction = std::to_string(steps % scale + scale).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::string amountProblem(std::string_view written, AmountFault fault, AmountRule rule) {
    const std::string text(written);
    switch (fault) {
        case AmountFault::NotANumber:
            return "\"" + text + "\" is not a number above 0, such as 2 or 0.5";
        case AmountFault::NotAboveZero:
            return text + " is not above 0: give a number above 0, such as 2 or 0.5";
        case AmountFault::PastItsPlaces:
            return text + " is not an amount above 0 in whole " +
                   (rule.places == kCentPlaces ? "cents" : "ten-thousandths");
        case AmountFault::TooLarge:
            return text + " is outside " + plainAmount(1, rule.places) + " to " +
                   plainAmount(rule.largest, rule.places);
    }
    return text;
}

Checked<std::int64_t> amountOption(std::string_view option, std::string_view text, AmountRule rule) {
    const auto read = exactAmount(text, rule);
    if (const auto* fault = std::get_if<AmountFault>(&read))
        return Refusal{"", 0, std::string(option), amountProblem(text, *fault, rule)};
    return std::get<std::int64_t>(read);
}

std::string moneyText(CentSum cents) {
    const bool negative = cents < 0;
    CentSum whole = negative ? -cents : cents;
    const auto remainder = static_cast<int>(whole % kCentsPerUnit);
    whole /= kCentsPerUnit;
    std::string units;
    do {
        units.insert(units.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    char cents2[4];
    std::snprintf(cents2, sizeof cents2, "%02d", remainder);
    return (negative ? "-" : "") + units + "." + cents2;
}

double unitsOf(CentSum cents) {
    return static_cast<double>(cents) / static_cast<double>(kCentsPerUnit);
}

double unitsOfDividend(Dividend dividend) {
    return static_cast<double>(dividend) / static_cast<double>(kDividendScale);
}

Dividend dividendOfUnits(double units) {
    // 2^63, the first whole number a Dividend cannot hold.
    constexpr double kBeyondADividend = 9223372036854775808.0;
    const double scaled = std::round(units * static_cast<double>(kDividendScale));
    if (std::isnan(scaled)) return 0;
    if (scaled >= kBeyondADividend) return std::numeric_limits<Dividend>::max();
    if (scaled < -kBeyondADividend) return std::numeric_limits<Dividend>::min();
    return static_cast<Dividend>(scaled);
}

std::string percentText(const std::optional<double>& share) {
    if (!share) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", *share * 100.0);
    return text;
}

double roundedRoi(double roi) {
    const auto scale = static_cast<double>(powerOfTen(kRoiPlaces));
    return std::round(roi * scale) / scale;
}

}  // namespace quendal::ledger
