// The ways a terminal program can be stopped, suspended or resized from
// outside, and putting the terminal back when that happens.
//
// SIGINT, SIGTERM, SIGHUP and SIGQUIT only set a flag: the next keyboard wait
// sees it and ends the run in order, so a program can finish what must be
// written and the backend restores the terminal as on a normal end. SIGWINCH
// and the return from a suspension (Ctrl-Z, SIGTSTP) also set flags. Each of
// these signals also writes a byte to a wake-up pipe that the keyboard wait
// watches beside the terminal, so a signal that comes just before the wait
// still ends it at once.
//
// SIGTSTP puts the terminal back as it was found, stops the process, and on
// SIGCONT takes the terminal again (the screen is then painted anew). The
// crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) restore the
// terminal at once, then die with the default action. Handlers use
// async-signal-safe calls only: prepared byte sequences and saved modes.
//
// The handlers are installed once per process, before curses starts, so
// that curses installs none of its own (it would otherwise switch its
// SIGTSTP handler off and on around every screen update). Signal handlers
// cannot reach an object, so this state lives in one place per process.
#pragma once

#include <termios.h>

#include <string_view>

namespace quendal::terminal_signals {

// Installs the handlers (once per process; later calls do nothing).
void install();

// Arms the restore: the terminal, the modes to put back, the bytes that
// return the terminal to its normal state and the bytes that take it again
// after a suspension.
void arm(int terminalFd, const termios& savedModes, std::string_view resetSequence,
         std::string_view resumeSequence);
// Disarms the restore (the terminal has been put back).
void disarm();

// The stop signal received since arm (0 when none).
int pendingStop();
// Whether the terminal's size changed / the process came back from a
// suspension since the last call (each flag is cleared by reading it).
bool takeResized();
bool takeResumed();

// The read end of the wake-up pipe, and emptying it after a wake-up.
int wakeFd();
void drainWakeups();

}  // namespace quendal::terminal_signals
