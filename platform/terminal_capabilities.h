// What the terminal description (terminfo) of TERM says: whether the
// terminal can be driven at all, and the strings of its capabilities.
#pragma once

#include <string>

namespace quendal {

// Whether TERM names a known terminal that has cursor addressing. Nothing
// is sent to the terminal; curses is not yet started.
bool drivableTerminal(int fd);

// A string capability of the current curses terminal ("" when it has none).
std::string capability(const char* name);

}  // namespace quendal
