// The entry of the betting program: one run from start-up to the return to MENU.
#pragma once

#include "common/module.h"  // runProgram, which runs it

namespace quendal::betting {

// Runs a BettingProgram on the machine (betting/betting_program.h).
void bettingMain(Machine& machine);

}  // namespace quendal::betting
