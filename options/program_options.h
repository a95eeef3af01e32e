// The command line of the suite's programs: --help says what the program
// does and how it is normally started, --version gives the suite's version,
// both without touching the terminal; anything else is refused in one line.
// With no arguments the program runs as it always has.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// Status of a program refused its arguments.
inline constexpr int kUsageStatus = 2;

struct ProgramAbout {
    std::string_view name;         // as the user types it: "title", "make-track-rec"
    std::string_view description;  // what it does and how it is normally started
    // The operands the program takes, as its help names them ("SOURCE
    // OUTPUT"; the make-* tools check their count themselves); empty for the
    // full-screen programs, which take none.
    std::string_view operands = {};
};

struct ProgramArguments {
    // Set when the program is to end now with this status (after --help,
    // --version, or refused arguments).
    std::optional<int> exitStatus;
    std::vector<std::string> operands;  // the operands given, in order
};

// "title (Quendal) 1.0.0"
std::string versionLine(std::string_view programName);

ProgramArguments readProgramArguments(int argc, const char* const* argv, const ProgramAbout& about,
                                      std::ostream& out, std::ostream& err);
// The same on the process's standard output and error.
ProgramArguments readProgramArguments(int argc, const char* const* argv, const ProgramAbout& about);

}  // namespace quendal
