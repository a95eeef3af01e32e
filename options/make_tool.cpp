// The command line and the ending of the make-* tools.
#include "options/make_tool.h"

#include <iostream>

namespace quendal {

// Turns the command line into one call of `make` and its result into an exit status; the usage and
// success lines are printed here, the reason for a failure by `make`.
int runMakeTool(int argc, char** argv, const ProgramAbout& about,
                const std::function<bool(const std::filesystem::path& source,
                                         const std::filesystem::path& output)>& make) {
    const ProgramArguments arguments = readProgramArguments(argc, argv, about);
    if (arguments.exitStatus) return *arguments.exitStatus;
    // The parser takes operands without counting them, so none, one or three get this far.
    if (arguments.operands.size() != 2) {
        std::cerr << "usage: " << about.name << " " << about.operands << "\n";
        return kUsageStatus;
    }
    const std::string& output = arguments.operands[1];
    if (!make(arguments.operands[0], output)) return 1;
    std::cout << about.name << ": " << output << " written\n";
    return 0;
}

}  // namespace quendal
