// The title program's run: banner, counted key wait, drain, hand-over.
#include "title/title_program.h"

#include <string_view>

#include "title/banner.h"

namespace quendal::title {
namespace {

constexpr std::string_view kMenuProgram = "MENU";
constexpr int kMessageRow = 24;

// Column where a line of this length starts: floor((80 - L) / 2) blanks
// before it, at least 1, so a line never starts in column 1.
int bannerColumn(std::size_t length) {
    const long before = (kScreenColumns - static_cast<long>(length)) / 2;
    return static_cast<int>(before < 1 ? 1 : before) + 1;
}

// Looks at the keyboard until a key is there or the looks are used up, in
// one wait of that many polls.
void waitForKey(Machine& machine) {
    machine.waitForKey(static_cast<int>(kMostKeyboardLooks));
}

// Takes every key left, so MENU starts with an empty keyboard.
void drainKeys(Machine& machine) {
    while (!machine.pollKey().isNone()) {
    }
}

// When MENU cannot be started the banner stays up with this line on row 24
// (the banner fills rows 1 to 22) until a key is pressed, so the user learns
// why the suite did not go on; the run then ends. Without the pause the
// restored terminal would hide the message at once.
void reportMenuMissing(Machine& machine) {
    constexpr std::string_view kMenuMissing = "MENU.EXE could not be started. Press any key to end.";
    CellScreen& screen = machine.screen();
    screen.moveCursor(kMessageRow, bannerColumn(kMenuMissing.size()));
    screen.write(kMenuMissing);
    machine.discardTypedKeys();
    machine.waitForKey();
}

}  // namespace

void showBanner(CellScreen& screen) {
    screen.clear();
    int row = 1;
    for (const std::string& line : bannerTable()) {
        if (line.empty()) break;
        screen.moveCursor(row, bannerColumn(line.size()));
        screen.write(line);
        ++row;
    }
}

void titleMain(Machine& machine) {
    showBanner(machine.screen());
    waitForKey(machine);
    drainKeys(machine);
    if (!machine.handOver(kMenuProgram)) reportMenuMissing(machine);
    throw ProgramEnded{};
}

}  // namespace quendal::title
