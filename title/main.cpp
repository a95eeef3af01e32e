// The title program's entry point on the terminal.
#include "common/module.h"
#include "platform/terminal_machine.h"
#include "title/title_program.h"

int main() {
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::title::titleMain);
}
