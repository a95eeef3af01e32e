// Parsing a program's command line with CLI11.
#include "options/program_options.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "options/version.h"

namespace quendal {
// Passes a command line to CLI11 and turns each way the parse can end into a ProgramArguments:
// operands to run with, or an exit status once help, version or a refusal has been written.
std::string versionLine(std::string_view programName) {
    return std::string(programName) + " (Quendal) " + std::string(kVersion);
}

ProgramArguments readProgramArguments(int argc, const char* const* argv, const ProgramAbout& about,
                                      std::ostream& out, std::ostream& err) {
    ProgramArguments result;
    CLI::App app{std::string(about.description), std::string(about.name)};
    app.set_version_flag("--version", versionLine(about.name), "Print the version and exit");
    // Without this option CLI11 refuses positional arguments, which is how programs with empty
    // `operands` take none.
    if (!about.operands.empty())
        app.add_option("operands", result.operands)->type_name(std::string(about.operands));
    // CLI11 reports help and version by throwing too. Both types derive from ParseError, so their
    // handlers must stand before the general one.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        out << app.help();
        result.exitStatus = 0;
    } catch (const CLI::CallForVersion&) {
        out << versionLine(about.name) << '\n';
        result.exitStatus = 0;
    } catch (const CLI::ParseError& e) {
        err << about.name << ": " << e.what() << " (see " << about.name << " --help)\n";
        result.exitStatus = kUsageStatus;
    }
    return result;
}

ProgramArguments readProgramArguments(int argc, const char* const* argv, const ProgramAbout& about) {
    return readProgramArguments(argc, argv, about, std::cout, std::cerr);
}

}  // namespace quendal
