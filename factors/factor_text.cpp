// The value display form, the entry rule and the name rule.
#include "factors/factor_text.h"

#include "common/numeric.h"

namespace quendal::factors {
namespace {

// The range of a typed value, in points.
constexpr std::int64_t kLowestEntry = -200;
constexpr std::int64_t kHighestEntry = 200;
constexpr int kLowestFullForm = -9999;

}  // namespace

std::string valueText(std::int16_t tenths) {
    if (tenths < kLowestFullForm) {
        std::string whole = "-" + std::to_string(-(tenths / 10));
        return std::string(kValueWidth - whole.size(), ' ') + whole;
    }
    const std::string number = tenths < 0 ? std::to_string(tenths) : " " + std::to_string(tenths);
    std::string five = ("     " + number);
    five = five.substr(five.size() - 5);
    return five.substr(0, 4) + "." + five.substr(4);
}

std::optional<std::int16_t> entryTenths(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Taken from the typed digits themselves, so that no rounding of binary
    // fractions can turn 2.3 into 22 tenths; digits past the first decimal
    // are cut toward zero (-1.25 is -12 tenths).
    const Decimal d = readDecimal(text);
    std::int64_t unit = 1;
    for (int i = 0; i < d.decimals; ++i) unit *= 10;
    if (d.digits < kLowestEntry * unit || d.digits > kHighestEntry * unit) return std::nullopt;
    const std::int64_t tenths = d.decimals == 0 ? d.digits * 10 : d.digits / (unit / 10);
    return static_cast<std::int16_t>(tenths);
}

bool nameReadsAsZero(std::string_view name) {
    return readNumber(name) == 0.0;
}

}  // namespace quendal::factors
