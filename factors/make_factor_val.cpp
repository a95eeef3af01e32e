// make-factor-val SOURCE OUTPUT: writes the FACTOR.VAL described by a
// readable source file (format in factors/factor_source.h).
#include <iostream>

#include "factors/factor_dump.h"
#include "options/program_options.h"

namespace {

constexpr quendal::ProgramAbout kAbout{
    .name = "make-factor-val",
    .description =
        "make-factor-val SOURCE OUTPUT: writes the FACTOR.VAL that a readable source\n"
        "describes (format in docs/factors.md). The build uses it for the demo disk.",
    .operands = "SOURCE OUTPUT",
};

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = quendal::readProgramArguments(argc, argv, kAbout);
    if (arguments.exitStatus) return *arguments.exitStatus;
    if (arguments.operands.size() != 2) {
        std::cerr << "usage: make-factor-val SOURCE OUTPUT\n";
        return 2;
    }
    const std::string& source = arguments.operands[0];
    const std::string& output = arguments.operands[1];
    // The same reading and writing as `quendal import-factors`: the whole file
    // through a temporary file and a rename, replacing what OUTPUT held.
    if (!quendal::factors::importFactors(source, output, /*force=*/true, std::cerr)) return 1;
    std::cout << "make-factor-val: " << output << " written\n";
    return 0;
}
