// The betting program on the user's terminal.
#include "betting/betting_run.h"
#include "platform/terminal_machine.h"

int main() {
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::betting::bettingMain);
}
