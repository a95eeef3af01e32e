// Terminfo look-ups, kept apart: term.h defines macros with common names.
#include "platform/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

namespace quendal {

bool drivableTerminal(int fd) {
    int error = 0;
    if (setupterm(nullptr, fd, &error) != OK) return false;
    const bool addressable = !capability("cup").empty();
    del_curterm(cur_term);
    return addressable;
}

std::string capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

}  // namespace quendal
