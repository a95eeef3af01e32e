// make-factor-val SOURCE OUTPUT: writes the FACTOR.VAL described by a
// readable source file (format in factors/factor_source.h).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "factors/factor_source.h"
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
    const std::string& sourceFile = arguments.operands[0];
    const std::string& output = arguments.operands[1];
    std::ifstream in(sourceFile, std::ios::binary);
    if (!in) {
        std::cerr << "make-factor-val: cannot read " << sourceFile << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto source = quendal::factors::parseFactorSource(text.str());
    if (!source.error.empty()) {
        std::cerr << "make-factor-val: " << sourceFile << ", " << source.error << "\n";
        return 1;
    }
    const auto bytes = quendal::factors::buildFactorVal(source.files);
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::cerr << "make-factor-val: cannot write " << temporary << "\n";
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::cerr << "make-factor-val: cannot write " << output << "\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
