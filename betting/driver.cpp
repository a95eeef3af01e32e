// The betting program's main line.
#include "betting/betting_run.h"

namespace quendal::betting {

void bettingMain(Machine& machine) {
    Module module(machine, kBettingProfile);
    module.readConfiguration();
    module.returnToMenu();
}

}  // namespace quendal::betting
