// The value display form, the entry rule and the name rule.
#include "factors/factor_text.h"

#include <cmath>

#include "common/numeric.h"

namespace quendal::factors {
namespace {

constexpr double kLowestEntry = -200.0;
constexpr double kHighestEntry = 200.0;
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
    const double x = readNumber(text);
    if (x < kLowestEntry || x > kHighestEntry) return std::nullopt;
    // Take the tenths from the digits themselves, the same characters the
    // numeric reading used, so that no rounding of binary fractions can turn
    // 2.3 into 22 tenths.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long whole = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (whole < 100000) whole = whole * 10 + (text[i] - '0');
        ++i;
    }
    long tenth = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (i < text.size() && text[i] >= '0' && text[i] <= '9') tenth = text[i] - '0';
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    // An exponent cannot be typed into the editor's numeric field; should a
    // text carry one, the reading itself gives the tenths.
    if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos)
        return static_cast<std::int16_t>(std::trunc(x * 10.0));
    long value = whole * 10 + tenth;
    if (negative) value = -value;
    return static_cast<std::int16_t>(value);
}

bool nameReadsAsZero(std::string_view name) {
    return readNumber(name) == 0.0;
}

}  // namespace quendal::factors
