// Reading numbers from text and writing them into messages.
#include "common/numeric.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace quendal {

namespace {
constexpr int kMostDecimalDigits = 7;
}  // namespace

double readNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool digits = false;
    bool point = false;
    // Keep at most a few hundred mantissa characters: beyond that no digit changes a float.
    std::size_t kept = 0;
    long droppedIntegerDigits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (kept < 400) {
                number += c;
                ++kept;
            } else if (!point) {
                ++droppedIntegerDigits;
            }
        } else if (c == '.' && !point) {
            point = true;
            if (kept < 400) number += c;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    long exponent = droppedIntegerDigits;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        int sign = 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) sign = text[j++] == '-' ? -1 : 1;
        long value = 0;
        bool expDigits = false;
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
            expDigits = true;
            if (value < 100000) value = value * 10 + (text[j] - '0');
        }
        if (expDigits) exponent += sign * value;
    }
    if (exponent != 0) number += "e" + std::to_string(exponent);
    double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value) || value > 1e30) value = value < 0 ? -1e30 : 1e30;
    if (value < -1e30) value = -1e30;
    return value;
}

Decimal readDecimal(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool point = false;
    int digitCount = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (digitCount == kMostDecimalDigits) {
            if (point) continue;  // further decimals are dropped
            break;                // the value would not fit: stop reading
        }
        if (d.digits == 0 && !point && c == '0') continue;  // leading zeros take no room
        d.digits = d.digits * 10 + (c - '0');
        ++digitCount;
        if (point) ++d.decimals;
    }
    if (negative) d.digits = -d.digits;
    return d;
}

std::int16_t roundToInt16(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);  // halves to even in the default rounding mode
    if (r >= 32767.0) return 32767;
    if (r <= -32768.0) return -32768;
    return static_cast<std::int16_t>(r);
}

long roundToLong(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);
    if (r >= 2147483647.0) return 2147483647L;
    if (r <= -2147483648.0) return -2147483648L;
    return static_cast<long>(r);
}

std::string numberText(long value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string postLabel(long dogNumber) {
    const std::string text = numberText(dogNumber);
    return text.substr(text.size() - 2);
}

}  // namespace quendal
