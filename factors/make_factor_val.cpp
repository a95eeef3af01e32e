// make-factor-val SOURCE OUTPUT: writes the FACTOR.VAL described by a
// readable text file (format in factors/readable_factors.h).
#include <iostream>

#include "factors/readable_factors_files.h"
#include "options/make_tool.h"

int main(int argc, char** argv) {
    constexpr quendal::ProgramAbout kAbout{
        .name = "make-factor-val",
        .description =
            "make-factor-val SOURCE OUTPUT: writes the FACTOR.VAL that a readable text\n"
            "describes (format in docs/factors.md). The build uses it for the demo disk.",
        .operands = "SOURCE OUTPUT",
    };
    // The same reading and writing as `quendal import-factors`: the whole file
    // through a temporary file and a rename, replacing what OUTPUT held.
    return quendal::runMakeTool(argc, argv, kAbout, [](const auto& source, const auto& output) {
        return quendal::factors::importFactors(source, output, /*force=*/true, std::cerr);
    });
}
