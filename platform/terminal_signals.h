// The ways a terminal program can be stopped from outside, and putting the
// terminal back when that happens.
//
// SIGINT, SIGTERM and SIGHUP only set a flag: the next keyboard poll sees it
// and ends the run in order, so a program can finish what must be written and
// the backend restores the terminal as on a normal end. The crash signals
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT) restore the terminal at
// once with async-signal-safe calls only (a prepared reset sequence and the
// saved terminal modes), then die with the default action.
//
// Signal handlers cannot reach an object, so this state lives in one place
// per process; it is armed while a terminal backend is active.
#pragma once

#include <termios.h>

#include <string_view>

namespace quendal::terminal_signals {

// Installs the handlers and arms the restore with the modes to put back and
// the bytes that return the terminal to its normal state.
void arm(int terminalFd, const termios& savedModes, std::string_view resetSequence);
// Puts the earlier handlers back and disarms the restore.
void disarm();

// The stop signal received since arm (0 when none).
int pendingStop();

}  // namespace quendal::terminal_signals
