// MENU, the launcher of the suite: a page in the suite's look that starts
// betting, tracks and factors by hand-over, or leaves the suite.
#pragma once

#include "common/profile.h"
#include "platform/machine.h"

namespace quendal::menu {

// MENU's own small profile: its title, the image it borrows from betting and
// factors, and a numeric class of just the option digits.
inline constexpr Profile kMenuProfile{"Quendal -- Menu", "S004.SCN", "", "1234", 15, false, false, false};

// The whole program; ends by throwing ProgramEnded (after a hand-over, or
// when the user leaves the suite).
[[noreturn]] void menuMain(Machine& machine);

}  // namespace quendal::menu
