// The title program: clears the screen, shows the banner, waits a short
// while or until a key is pressed, throws every typed key away and starts MENU.
#pragma once

#include "platform/machine.h"

namespace quendal::title {

// The most looks at the keyboard before the banner gives way to MENU.
inline constexpr long kMostKeyboardLooks = 2501;

// Writes the banner table onto a cleared screen, rows 1 to 22.
void showBanner(CellScreen& screen);

// The whole program; ends by throwing ProgramEnded.
[[noreturn]] void titleMain(Machine& machine);

}  // namespace quendal::title
