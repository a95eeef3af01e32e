// The terminal backend: presents the cell grid on the process's terminal
// through ncursesw and reads keys as PC scan codes. The working folder of
// the process is the default drive.
#pragma once

#include <memory>

#include "platform/machine.h"

namespace quendal {

// Takes over the terminal (restored on every way out of the process).
std::unique_ptr<Machine> openTerminal();

}  // namespace quendal
