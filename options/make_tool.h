// The build tools that make a data file from its readable text
// (make-track-rec, make-factor-val): one command line for both,
// `TOOL SOURCE OUTPUT`, with --help and --version, and one way of saying
// how the run ended.
#pragma once

#include <filesystem>
#include <functional>

#include "options/program_options.h"

namespace quendal {

// Reads the command line of a make-* tool and, given SOURCE and OUTPUT,
// calls `make`, which replaces OUTPUT with the file SOURCE describes and
// says on the error stream what went wrong when it returns false. The exit
// status: 0 made, 1 not made, 2 a command line refused.
int runMakeTool(int argc, char** argv, const ProgramAbout& about,
                const std::function<bool(const std::filesystem::path& source,
                                         const std::filesystem::path& output)>& make);

}  // namespace quendal
