// How the tracks program's module services differ from the other programs'.
#pragma once

#include "common/profile.h"

namespace quendal {

inline constexpr Profile kTracksProfile{
    .title = "Quendal -- Update Program",
    .imageName = "S002.SCN",
    .keyPrompt = "Press any key...  ",
    .numericChars = "0123456789.,",
    .diskPromptFirstRow = 15,
    .diskPromptOnLowerImage = true,
    .keepExtendedAfterTyping = true,
    .readsThirdConfigItem = true,
};

}  // namespace quendal
