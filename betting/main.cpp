// The betting program on the user's terminal.
#include "betting/betting_program.h"
#include "options/program_options.h"
#include "platform/run_program.h"
#include "platform/terminal_machine.h"

namespace {

// Starts the betting program: it reads the arguments with the name and description held here,
// opens the terminal and runs bettingMain on it, whose run gives the exit status.
constexpr quendal::ProgramAbout kAbout{
    .name = "betting",
    .description =
        "Turns the scores of the races on file (BET000.DAT to BET015.DAT on the data drive)\n"
        "into betting advice: Win/Place/Show, Daily Double, Exacta, Quinella, Trifecta and\n"
        "Pic Six, on the screen, the printer or both. Normally started from MENU; see quendal(1).",
};

}  // namespace

int main(int argc, char** argv) {
    // Arguments that already settle the exit status end the program here, before the terminal is
    // opened.
    if (const auto status = quendal::readProgramArguments(argc, argv, kAbout).exitStatus) return *status;
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::betting::bettingMain);
}
