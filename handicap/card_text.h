// Text from the form that goes into a race file (a dog's name, the meeting
// text): UTF-8 turned into code page 437, checked to be a field the race
// file reader takes back whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendal::handicap {

// The text in code page 437; nullopt with the reason (which quotes the text)
// when it is empty, holds a double quote, is not UTF-8, has a character
// without a code page 437 glyph or with a glyph in the control range, or is
// longer than a race file field.
std::optional<std::string> raceFileText(std::string_view utf8, std::string& why);

}  // namespace quendal::handicap
