// MENU's entry point on the terminal.
#include "menu/menu_program.h"
#include "options/program_options.h"
#include "platform/run_program.h"
#include "platform/terminal_machine.h"

namespace {

constexpr quendal::ProgramAbout kAbout{
    .name = "menu",
    .description =
        "MENU, the launcher of the Quendal suite: 1 Betting analysis, 2 Track database,\n"
        "3 Factor values, 4 Leave Quendal. Normally started by title (through the quendal\n"
        "command) and by every program when you leave it; see quendal(1).",
};

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = quendal::readProgramArguments(argc, argv, kAbout).exitStatus) return *status;
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::menu::menuMain);
}
