// The program the probe hands over to: one page, one field; QUIT ends it.
#include "betting/betting_profile.h"
#include "common/module.h"
#include "platform/terminal_machine.h"

namespace quendal::probe {
namespace {

void secondMain(Machine& machine) {
    Module m(machine, kBettingProfile);
    m.row = 2;
    m.centreLine("SECOND PROBE");
    while (m.ask(22, "Command:           ", 10).fieldText != "QUIT") {
    }
}

}  // namespace
}  // namespace quendal::probe

int main() {
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::probe::secondMain);
}
