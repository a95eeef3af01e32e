// Texts and numbers of the readable text of TRACK.REC, both ways.
#include "tracks/readable_track_words.h"

#include <cstdint>
#include <limits>

#include "platform/ascii.h"
#include "platform/cp437.h"
#include "tracks/track_record.h"

namespace quendal::tracks {
namespace {

// Converts single stored texts and numbers to words of the readable text and back, keeping no
// state between calls. textWord and storedText mirror each other, except that trailing blanks are
// trimmed on the way out and not put back on the way in. The number writers choose between the
// typed form and "=N" by a range check. storedNumber reads only the "=N" form, so a caller asks
// isStoredNumber first to tell a malformed stored number from a typed one.
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Bytes whose glyph would not come back as the byte itself.
bool needsEscape(std::uint8_t byte) {
    return byte == 0 || (byte >= 'a' && byte <= 'z') || byte == '"' || byte == '\\';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The escape at `at` (\xHH), or -1.
int escapeAt(std::string_view word, std::size_t at) {
    // All four characters of the escape must be present, so the reads below stay inside the word.
    if (at + 4 > word.size()) return -1;
    if (word[at] != '\\' || word[at + 1] != 'x') return -1;
    const int high = hexValue(word[at + 2]);
    const int low = hexValue(word[at + 3]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Zeros go in front until one digit is left before the point: 5 with two decimals becomes "005"
// and then "0.05", while 3045 becomes "30.45". The value must not be negative, as a minus sign
// would be counted as a digit.
std::string withPoint(int value, int decimals) {
    std::string digits = std::to_string(value);
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    return digits;
}

std::string storedWord(int value) {
    return "=" + std::to_string(value);
}

}  // namespace

std::string textWord(std::string_view stored) {
    while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
    std::string word;
    for (char c : stored) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (needsEscape(byte)) {
            word += "\\x";
            word += kHexDigits[byte >> 4];
            word += kHexDigits[byte & 0xF];
        } else {
            word += cp437ToUtf8(byte);
        }
    }
    // Quotes keep an empty word, or one with blanks, in one piece when the line is split. A double
    // quote among the bytes is already \x22 here and cannot close the word early.
    if (word.empty() || stored.find(' ') != std::string_view::npos) return "\"" + word + "\"";
    return word;
}

std::optional<std::string> storedText(std::string_view word) {
    std::string stored;
    std::size_t literalFrom = 0;
    auto takeLiteral = [&](std::size_t end) {
        const std::optional<std::string> bytes = utf8ToCp437(word.substr(literalFrom, end - literalFrom));
        if (!bytes) return false;
        stored += asciiUpper(*bytes);
        return true;
    };
    for (std::size_t i = 0; i < word.size();) {
        const int escaped = escapeAt(word, i);
        if (escaped < 0) {
            ++i;
            continue;
        }
        // The literal run before the escape is converted and put into capitals, but the escaped
        // byte is added as it is: ab\x63 gives "ABc".
        if (!takeLiteral(i)) return std::nullopt;
        stored += static_cast<char>(escaped);
        i += 4;
        literalFrom = i;
    }
    if (!takeLiteral(word.size())) return std::nullopt;
    return stored;
}

bool isStoredNumber(std::string_view word) {
    return !word.empty() && word[0] == '=';
}

std::optional<int> storedNumber(std::string_view word) {
    if (!isStoredNumber(word)) return std::nullopt;
    word.remove_prefix(1);
    const bool negative = !word.empty() && word[0] == '-';
    if (negative) word.remove_prefix(1);
    // Five digits keep the value at 99999 or less, so the sum cannot overflow before the 16-bit
    // check. A bare "=" or "=-" ends here too.
    if (word.empty() || word.size() > 5) return std::nullopt;
    long value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The sign comes before the range check, so =-32768 is accepted and =32768 is not.
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::string recordWord(int hundredths) {
    return recordTimeInRange(hundredths) ? withPoint(hundredths, 2) : storedWord(hundredths);
}

std::string lengthWord(int length) {
    return lengthInRange(length) ? std::to_string(length) : storedWord(length);
}

std::string ratingWord(int tenths) {
    return ratingInRange(tenths) ? withPoint(tenths, 1) : storedWord(tenths);
}

}  // namespace quendal::tracks
