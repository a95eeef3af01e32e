// MENU's entry point on the terminal.
#include "common/module.h"
#include "menu/menu_program.h"
#include "platform/terminal_machine.h"

int main() {
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::menu::menuMain);
}
