// Record times, lengths and ratings: their display formats and the values
// taken from typed text.
#include "tracks/track_values.h"

#include "tracks/track_record.h"

namespace quendal::tracks {
namespace {

std::int64_t powerOfTen(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

std::string rightAligned(std::string digits, std::size_t width) {
    if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
}

// value * scale, rounded to the nearest whole number with halves upwards.
std::int64_t scaledRoundedUp(const Decimal& d, std::int64_t scale) {
    const std::int64_t unit = powerOfTen(d.decimals);
    const std::int64_t twice = 2 * d.digits * scale + unit;
    const std::int64_t divisor = 2 * unit;
    std::int64_t q = twice / divisor;
    if (twice % divisor != 0 && twice < 0) --q;  // floor for negative values
    return q;
}

std::optional<int> roundedInRange(std::string_view text, std::int64_t scale, int highest) {
    const Decimal d = readDecimal(text);
    // Range check on the exact value before rounding: digits * scale / unit in 0..highest.
    const std::int64_t unit = powerOfTen(d.decimals);
    if (d.digits < 0 || d.digits * scale > static_cast<std::int64_t>(highest) * unit) return std::nullopt;
    return static_cast<int>(scaledRoundedUp(d, scale));
}

}  // namespace

std::string formatRecord(int hundredths) {
    if (!recordTimeInRange(hundredths)) return std::string(5, kOutOfRangeMark);
    const int seconds = hundredths / 100;
    const int rest = hundredths % 100;
    const std::string whole = seconds > 0 ? std::to_string(seconds) : "";
    std::string fraction = std::to_string(rest < 0 ? -rest : rest);
    if (fraction.size() < 2) fraction.insert(0, 1, '0');
    return rightAligned(whole, 2) + "." + fraction;
}

std::string formatLength(int length) {
    if (!lengthInRange(length)) return std::string(4, kOutOfRangeMark);
    return rightAligned(std::to_string(length), 4);
}

std::string formatRating(int tenths) {
    if (!ratingInRange(tenths)) return std::string(5, kOutOfRangeMark);
    const std::string digits = rightAligned(std::to_string(tenths), 4);
    return digits.substr(0, digits.size() - 1) + "." + digits.substr(digits.size() - 1);
}

std::optional<int> recordFromText(std::string_view text) {
    return roundedInRange(text, 100, 9900);
}

std::optional<int> lengthFromText(std::string_view text) {
    return roundedInRange(text, 1, 4500);
}

std::optional<int> ratingFromText(std::string_view text) {
    constexpr std::int64_t kTenthsOfPercent = 1000;  // a win rate of 1 is 100.0 %
    constexpr std::int64_t kHighest = 1000;
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        const Decimal percent = readDecimal(text);
        numerator = percent.digits * 10;
        denominator = powerOfTen(percent.decimals);
    } else {
        const Decimal starts = readDecimal(text.substr(0, comma));
        const Decimal wins = readDecimal(text.substr(comma + 1));
        if (starts.digits == 0) return std::nullopt;
        // wins / starts * 1000, both as digits over powers of ten; the
        // fields are 7 characters long, so these products stay small.
        numerator = wins.digits * kTenthsOfPercent * powerOfTen(starts.decimals);
        denominator = starts.digits * powerOfTen(wins.decimals);
        if (denominator < 0) {
            numerator = -numerator;
            denominator = -denominator;
        }
    }
    if (numerator < 0 || numerator > kHighest * denominator) return std::nullopt;
    return static_cast<int>(numerator / denominator);
}

}  // namespace quendal::tracks
