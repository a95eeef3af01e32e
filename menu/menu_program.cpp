// MENU's page and its choices.
//
// MENU reads CONFIG.FIL like the modules and starts them from the program
// drive, where it lives itself, so the suite keeps working when CONFIG.FIL
// puts the programs on another drive. It never asks for a disk: it is only
// ever started from the program disk.
#include "menu/menu_program.h"

#include <array>
#include <string>
#include <string_view>

#include "common/module.h"

namespace quendal::menu {
namespace {

struct Option {
    std::string_view choice;
    std::string_view text;
    std::string_view program;  // empty: leave the suite
};

constexpr std::array<Option, 4> kOptions = {{
    {"1", "1  -  Betting analysis", "BETTING"},
    {"2", "2  -  Track database", "TRACKS"},
    {"3", "3  -  Factor values", "FACTORS"},
    {"4", "4  -  Leave Quendal", ""},
}};

constexpr int kFirstOptionRow = 8;
constexpr int kMessageRow = 20;
constexpr int kPromptRow = 22;

void showPage(Module& module, const std::string& message) {
    module.showTitleScreen();
    module.row = kFirstOptionRow;
    module.centreLine(kOptions[0].text);
    for (std::size_t i = 1; i < kOptions.size(); ++i) {
        ++module.row;
        module.printAtColumn(kOptions[i].text);
    }
    if (!message.empty()) {
        module.row = kMessageRow;
        module.centreLine(message);
    }
}

}  // namespace

void menuMain(Machine& machine) {
    Module module(machine, kMenuProfile);
    module.readConfiguration();
    module.loadScreenImage(module.programFile(kMenuProfile.imageName));
    std::string message;
    for (;;) {
        showPage(module, message);
        // A failed start is reported once, on the page that follows it.
        message.clear();
        const FieldResult answer = module.ask(kPromptRow, "Enter Selection:  ", 1, InputClass::Numeric);
        for (const Option& option : kOptions) {
            if (answer.fieldText != option.choice) continue;
            if (option.program.empty()) throw ProgramEnded{};
            if (machine.handOver(module.programDrive + std::string(option.program))) throw ProgramEnded{};
            message = std::string(option.program) + ".EXE could not be started.";
        }
        // Enter alone, a cursor or function key: the page is shown again.
    }
}

}  // namespace quendal::menu
