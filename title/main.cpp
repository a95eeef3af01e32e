// The title program's entry point on the terminal.
#include "options/program_options.h"
#include "platform/run_program.h"
#include "platform/terminal_machine.h"
#include "title/title_program.h"

namespace {

// Reads the arguments, opens the terminal and runs the title program on it, passing on the run's
// result as the exit status.
constexpr quendal::ProgramAbout kAbout{
    .name = "title",
    .description =
        "Shows the Quendal banner for a few seconds (or until a key is pressed), then starts MENU.\n"
        "Normally started by the quendal command in its data folder; see quendal(1).",
};

}  // namespace

int main(int argc, char** argv) {
    // A status here ends the program before the terminal is opened.
    if (const auto status = quendal::readProgramArguments(argc, argv, kAbout).exitStatus) return *status;
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::title::titleMain);
}
