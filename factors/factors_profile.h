// How the factors program's module services differ from the other programs'.
#pragma once

#include "common/profile.h"

namespace quendal {

inline constexpr Profile kFactorsProfile{
    .title = "Quendal -- Factor Values",
    .imageName = "S004.SCN",
    .keyPrompt = "",
    .numericChars = "0123456789.-",
    .diskPromptFirstRow = 9,
    .readsThirdConfigItem = true,
};

}  // namespace quendal
