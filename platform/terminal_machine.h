// The terminal backend: presents the cell grid on the process's terminal
// through ncursesw and reads keys as PC scan codes. The working folder of
// the process is the default drive.
#pragma once

#include <memory>
#include <string_view>

#include "platform/machine.h"

namespace quendal {

// Why a program cannot run on the process's terminal, as the line (ended by
// a line end) that it prints before it ends with status 1: standard input
// and output must be a terminal, and TERM must name a known terminal type
// that can place the cursor. Empty when a program can run. Nothing is sent
// to the terminal.
std::string_view terminalProblem();

// Takes over the terminal (restored on every way out of the process); ends
// the process after the terminalProblem() line when there is one.
std::unique_ptr<Machine> openTerminal();

}  // namespace quendal
