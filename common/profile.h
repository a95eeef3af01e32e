// The small points in which betting, tracks and factors differ inside the
// shared module services. Each program keeps its own Profile value in its own
// folder (betting/betting_profile.h, tracks/tracks_profile.h,
// factors/factors_profile.h); common names none of them.
#pragma once

#include <string_view>

namespace quendal {

// What a field of readField accepts.
enum class InputClass {
    Any,      // every printable character
    Numeric,  // the profile's numericChars
    Date,     // digits and "/"
};

struct Profile {
    std::string_view title;                // centred on row 2 of every page
    std::string_view imageName;            // screen image on the program drive
    std::string_view keyPrompt;            // prompt of pressAnyKey; empty: the program has none
    std::string_view numericChars;         // what an InputClass::Numeric field accepts
    int diskPromptFirstRow = 15;           // rows r, r + 2, r + 4 of the disk prompts
    bool diskPromptOnLowerImage = false;   // true: only the lower image is restored first
    bool keepExtendedAfterTyping = false;  // an extended key pressed after typing is returned
    bool readsThirdConfigItem = false;     // CONFIG.FIL item 3 is read (and not used)
};

inline constexpr std::string_view kDateChars = "0123456789/";

}  // namespace quendal
