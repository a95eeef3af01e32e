// A small program for the pseudo-terminal tests and the benchmarks: a page
// of every code page 437 glyph and some attribute samples drawn through the
// module services, then commands typed into a field, each answer shown on
// row 23 ("TEXT=[AB] EXT=0"). Commands: QUIT ends normally; HAND hands over
// to PROBE2; NOSUCH hands over to a program that is not there; CRASH aborts
// and SEGV raises a segmentation fault;
// PAGE switches between the glyph page and a framed page; LOOKS looks at the
// keyboard 2501 times, as the title program does; BELL sounds the bell;
// PRINT sends two printer lines; STOPHAND is sent SIGTERM, then hands over;
// WAIT waits for a key with nothing blinking, as the disk prompts do.
#include <csignal>
#include <cstdlib>
#include <string>

#include "betting/betting_profile.h"
#include "common/module.h"
#include "platform/terminal_machine.h"

namespace quendal::probe {
namespace {

constexpr int kFieldLength = 10;
constexpr int kLooks = 2501;

struct Sample {
    std::string_view text;
    std::uint8_t attr;
};
constexpr Sample kSamples[] = {{"BLUE", 0x01},    {"RED", 0x04},   {"BRIGHTRED", 0x0C}, {"WHITEONBLUE", 0x1F},
                               {"REVERSE", 0x70}, {"BLINK", 0x87}, {"GREY", 0x07},      {"BLANK", 0x00}};

// Code b stands on row 3 + b / 32, column 9 + 2 * (b % 32).
void showGlyphPage(Module& m) {
    m.showScreenImage();
    m.row = 1;
    m.centreLine("QUENDAL PROBE");
    CellScreen& screen = m.screen();
    for (int b = 0; b < 256; ++b) {
        screen.set(3 + b / 32, 9 + 2 * (b % 32), Cell{static_cast<std::uint8_t>(b), kDefaultAttr});
    }
    screen.moveCursor(12, 2);
    for (const Sample& s : kSamples) {
        screen.write(s.text, s.attr);
        screen.write(" ");
    }
}

void showFramedPage(Module& m) {
    CellScreen& screen = m.screen();
    constexpr std::uint8_t kFrame = 0x1E, kInside = 0x17;
    for (int r = 1; r <= 23; ++r) {
        for (int c = 1; c <= 80; ++c) {
            const bool top = r == 1, bottom = r == 23, left = c == 1, right = c == 80;
            std::uint8_t ch = ' ';
            if ((top || bottom) && (left || right)) {
                ch = top ? (left ? 0xC9 : 0xBB) : (left ? 0xC8 : 0xBC);
            } else if (top || bottom) {
                ch = 0xCD;
            } else if (left || right) {
                ch = 0xBA;
            }
            screen.set(r, c, Cell{ch, (top || bottom || left || right) ? kFrame : kInside});
        }
    }
    m.row = 2;
    m.centreLine("Quendal -- Probe Page");
    m.row = 6;
    m.centreLine("1. First item of the menu");
    for (std::string_view item : {"2. Second item", "3. Third item", "4. Leave"}) {
        ++m.row;
        m.printAtColumn(item);
    }
}

void showAnswer(Module& m, const std::string& text) {
    m.row = 23;
    std::string line = text;
    line.resize(40, ' ');
    m.centreLine(line);
}

void probeMain(Machine& machine) {
    Module m(machine, kBettingProfile);
    showGlyphPage(m);
    bool glyphPage = true;
    constexpr std::string_view kHandOverFailed = "HANDOVER FAILED";
    while (true) {
        const FieldResult r = m.ask(22, "Command:           ", kFieldLength);
        showAnswer(m, "TEXT=[" + r.fieldText + "] EXT=" + std::to_string(r.extendedKey));
        if (r.fieldText == "QUIT") return;
        if (r.fieldText == "HAND" && !machine.handOver("PROBE2")) showAnswer(m, std::string(kHandOverFailed));
        if (r.fieldText == "NOSUCH" && !machine.handOver("NOSUCH"))
            showAnswer(m, std::string(kHandOverFailed));
        if (r.fieldText == "CRASH") std::abort();
        if (r.fieldText == "SEGV") std::raise(SIGSEGV);
        if (r.fieldText == "PAGE") {
            glyphPage = !glyphPage;
            glyphPage ? showGlyphPage(m) : showFramedPage(m);
        }
        if (r.fieldText == "BELL") machine.bell();
        if (r.fieldText == "STOPHAND") {
            std::raise(SIGTERM);
            machine.handOver("PROBE2");
        }
        if (r.fieldText == "PRINT") {
            machine.printLine("PROBE LINE 1");
            machine.printLine("PROBE LINE 2");
            machine.endPrinting();
        }
        if (r.fieldText == "WAIT") {
            showAnswer(m, "WAITING FOR A KEY");
            machine.waitForKey();
            showAnswer(m, "WAITED");
        }
        if (r.fieldText == "LOOKS") {
            machine.waitForKey(kLooks);
            showAnswer(m, "LOOKS DONE");
        }
    }
}

}  // namespace
}  // namespace quendal::probe

int main() {
    auto machine = quendal::openTerminal();
    return quendal::runProgram(*machine, &quendal::probe::probeMain);
}
