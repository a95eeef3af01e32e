// The factors program: the factor values of the handicapping factors.
#include "factors/factor_program.h"
#include "platform/terminal_machine.h"

int main() {
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::factors::factorsMain);
}
