// The tracks program on the user's terminal.
#include "options/program_options.h"
#include "platform/run_program.h"
#include "platform/terminal_machine.h"
#include "tracks/tracks_program.h"

namespace {

// Settles the command-line arguments first and, unless they already give an exit status, opens the
// terminal and runs the tracks program on it.
constexpr quendal::ProgramAbout kAbout{
    .name = "tracks",
    .description =
        "Keeps the track database TRACK.REC on the data drive: distances, record times,\n"
        "grades and kennel ratings. Normally started from MENU; see quendal(1).",
};

}  // namespace

int main(int argc, char** argv) {
    // A status here ends the process before any terminal is opened.
    if (const auto status = quendal::readProgramArguments(argc, argv, kAbout).exitStatus) return *status;
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::tracks::tracksMain);
}
