// Running one program's main function on a machine: the end of the run
// (hand-over, stop request, used-up key script) becomes the exit status.
#pragma once

#include "platform/machine.h"

namespace quendal {

// Runs the program until it ends: 0 after a hand-over or a normal end,
// 128 + the signal when the user's terminal asked it to stop, 2 when a
// test's key script ran out.
int runProgram(Machine& machine, void (*program)(Machine&));

}  // namespace quendal
