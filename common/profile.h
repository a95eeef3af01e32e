// The small points in which betting, tracks and factors differ inside the
// shared module services, one value per program.
#pragma once

#include <string_view>

namespace quendal {

struct Profile {
    std::string_view title;         // centred on row 2 of every page
    std::string_view imageName;     // screen image on the program drive
    std::string_view keyPrompt;     // prompt of pressAnyKey; empty: the program has none
    std::string_view numericChars;  // what a numeric field (input class 1) accepts
    int diskPromptFirstRow;         // rows r, r + 2, r + 4 of the disk prompts
    bool diskPromptOnLowerImage;    // true: only the lower image is restored first
    bool keepExtendedAfterTyping;   // an extended key pressed after typing is returned
    bool readsThirdConfigItem;      // CONFIG.FIL item 3 is read (and not used)
};

inline constexpr std::string_view kDateChars = "0123456789/";

inline constexpr Profile kBettingProfile{
    "Quendal -- Betting Analysis", "S004.SCN", "Press any key... ", "0123456789., ", 15, false, false, false};
inline constexpr Profile kTracksProfile{
    "Quendal -- Update Program", "S002.SCN", "Press any key...  ", "0123456789.,", 15, true, true, true};
inline constexpr Profile kFactorsProfile{
    "Quendal -- Factor Values", "S004.SCN", "", "0123456789.-", 9, false, false, true};

}  // namespace quendal
