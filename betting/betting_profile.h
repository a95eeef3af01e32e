// How the betting program's module services differ from the other programs'.
#pragma once

#include "common/profile.h"

namespace quendal {

inline constexpr Profile kBettingProfile{
    .title = "Quendal -- Betting Analysis",
    .imageName = "S004.SCN",
    .keyPrompt = "Press any key... ",
    .numericChars = "0123456789., ",
    .diskPromptFirstRow = 15,
};

}  // namespace quendal
