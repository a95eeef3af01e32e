// Escaping and cutting outside text for messages.
#include "common/shown_text.h"

#include <array>

namespace quendal {
namespace {

std::string hexEscape(std::string_view prefix, unsigned value, int digits) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string out(prefix);
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
    return out;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t sequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || length > text.size()) return 0;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> kShortest{0, 0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string shownText(std::string_view text, std::size_t longest) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (shown == longest) {
            out += "…";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = sequenceLength(text.substr(at));
        if (length == 0) {
            out += hexEscape("\\x", byte, 2);
            at += 1;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += hexEscape("\\x", byte, 2);
            at += 1;
        } else if (byte == '\\') {
            out += "\\\\";
            at += 1;
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            out += hexEscape("\\u", static_cast<unsigned char>(text[at + 1]), 4);
            at += 2;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
        ++shown;
    }
    return out;
}

bool isWellFormedUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text.substr(at));
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool holdsControlOrNonUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = sequenceLength(text.substr(at));
        if (length == 0 || byte < 0x20 || byte == 0x7F) return true;
        if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) return true;
        at += length;
    }
    return false;
}

std::string quotedText(std::string_view text, std::size_t longest) {
    return "\"" + shownText(text, longest) + "\"";
}

}  // namespace quendal
