// The factors program: the factor values of the handicapping factors.
#include "factors/factors_program.h"
#include "options/program_options.h"
#include "platform/run_program.h"
#include "platform/terminal_machine.h"

namespace {

// Starts the factors program: the arguments are handled first, and when they already settle the
// exit status main returns it without opening the terminal; otherwise factorsMain runs on the
// terminal machine under runProgram.
constexpr quendal::ProgramAbout kAbout{
    .name = "factors",
    .description =
        "Keeps the factor files in FACTOR.VAL on the data drive: named sets of weights of\n"
        "the nine handicapping factors. Normally started from MENU; see quendal(1).",
};

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = quendal::readProgramArguments(argc, argv, kAbout).exitStatus) return *status;
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::factors::factorsMain);
}
