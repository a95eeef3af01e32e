// The tracks program on the user's terminal.
#include "common/module.h"
#include "platform/terminal_machine.h"
#include "tracks/tracks_program.h"

int main() {
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::tracks::tracksMain);
}
