// Checking a text for a race file field.
#include "handicap/card_text.h"

#include <algorithm>

#include "common/seq_fields.h"
#include "common/shown_text.h"
#include "platform/cp437.h"

namespace quendal::handicap {

std::optional<std::string> raceFileText(std::string_view utf8, std::string& why) {
    if (utf8.empty()) {
        why = "the text is empty";
        return std::nullopt;
    }
    if (utf8.find('"') != std::string_view::npos) {
        why = quotedText(utf8) + " holds a double quote, which a race file cannot hold";
        return std::nullopt;
    }
    auto text = utf8ToCp437(utf8);
    if (!text) {
        why = quotedText(utf8) +
              " is not UTF-8 text that a race file can hold (a character without a code page 437 form, or a "
              "control character); save the form as CSV in UTF-8";
        return std::nullopt;
    }
    // The glyphs of the control range would end the field, the line or the
    // file for the race file reader.
    if (std::any_of(text->begin(), text->end(), [](char c) { return static_cast<unsigned char>(c) < 32; })) {
        why = quotedText(utf8) +
              " holds a character whose code page 437 byte a race file would read as a control code";
        return std::nullopt;
    }
    if (text->size() > kMaxFieldLength) {
        why = quotedText(utf8) + " is longer than " + std::to_string(kMaxFieldLength) + " characters";
        return std::nullopt;
    }
    return text;
}

}  // namespace quendal::handicap
