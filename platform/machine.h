// The narrow interface between the programs and the machine they run on:
// the cell screen, the keyboard, the printer, the disks and the hand-over to
// another program. Two backends implement it: the terminal (ncursesw) and
// the headless one used by tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/cell_screen.h"
#include "platform/disks.h"

namespace quendal {

// One look at the keyboard.
struct Key {
    enum class Kind : std::uint8_t { None, Char, Extended };
    Kind kind = Kind::None;
    std::uint8_t code = 0;  // the character, or the PC scan code of an extended key

    static Key none() { return {}; }
    static Key character(std::uint8_t c) { return {Kind::Char, c}; }
    static Key extended(std::uint8_t scan) { return {Kind::Extended, scan}; }
    bool isNone() const { return kind == Kind::None; }
    friend bool operator==(const Key&, const Key&) = default;
};

// PC scan codes of the keys the programs know.
namespace scan {
inline constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63;
inline constexpr std::uint8_t kF6 = 64, kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77;
inline constexpr std::uint8_t kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace scan

// Thrown out of a poll when the run has to end: the user's terminal asked the
// program to stop (SIGINT, SIGTERM, SIGHUP, SIGQUIT, or the terminal went
// away, reported as SIGHUP), or a test's key script is used up.
// Programs catch StopRequested where something must be written before ending.
struct RunEnds {
    virtual ~RunEnds() = default;
};
struct StopRequested : RunEnds {
    int signal = 0;
    explicit StopRequested(int s) : signal(s) {}
};
struct ScriptEnded : RunEnds {};
// Thrown once a program has handed over (or failed to), to unwind to main.
struct ProgramEnded : RunEnds {};

class Machine {
public:
    virtual ~Machine() = default;

    // The grid the program draws into; presented at each poll.
    virtual CellScreen& screen() = 0;

    // One look at the keyboard. The terminal backend presents the changed
    // cells first and waits the length of one poll (2.5 ms) when no key is
    // there, so that counts of polls give steady rhythms. Throws
    // StopRequested or ScriptEnded.
    virtual Key pollKey() = 0;

    // A run of polls: the first key within `polls` polls, or none once the
    // time those polls stand for has passed. The terminal backend waits for
    // the whole run in one system call; this default polls one at a time, as
    // the headless backend counts them.
    virtual Key waitForKey(int polls) {
        for (int i = 0; i < polls; ++i) {
            const Key key = pollKey();
            if (!key.isNone()) return key;
        }
        return Key::none();
    }

    // Waits for a key with no time limit, where nothing on the screen moves.
    virtual Key waitForKey() {
        for (;;) {
            const Key key = pollKey();
            if (!key.isNone()) return key;
        }
    }

    // Sends the grid to the user now, for a page that stays up while the
    // program works before its next key wait (reading files, saving).
    virtual void present() = 0;

    // Throws away every key typed ahead.
    virtual void discardTypedKeys() = 0;

    // Sounds the bell.
    virtual void bell() = 0;

    // Sends one printer line; the backend adds CR LF. False when the line
    // could not be printed; printerProblem() then says why.
    virtual bool printLine(std::string_view text) = 0;

    // Ends one output run of printed lines: the printer file (and command)
    // opened for the run are closed. The next printLine starts a new run.
    virtual void endPrinting() {}

    // What went wrong with the printer in this output run, empty when nothing did.
    virtual std::string_view printerProblem() const { return {}; }

    // The drive prefix to folder mapping of this run.
    virtual const Disks& disks() const = 0;

    // Ends this program and starts the named one (a drive-prefixed name such
    // as "MENU" or "B:MENU", resolved through the disks). Returns only when the
    // program could not be started; the caller then ends the run.
    virtual bool handOver(std::string_view programName) = 0;
};

}  // namespace quendal
