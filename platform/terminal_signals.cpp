// Stop and crash signals of the terminal backend.
#include "platform/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace quendal::terminal_signals {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 6> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr std::size_t kMaxReset = 256;

// Everything the handlers touch, written only while no handler is installed.
struct RestoreState {
    volatile std::sig_atomic_t stopSignal = 0;
    volatile std::sig_atomic_t armed = 0;
    int fd = -1;
    termios modes{};
    char reset[kMaxReset] = {};
    std::size_t resetLength = 0;
    std::array<struct sigaction, kStopSignals.size()> oldStop{};
    std::array<struct sigaction, kCrashSignals.size()> oldCrash{};
    bool atexitRegistered = false;
};

RestoreState& state() {
    static RestoreState s;
    return s;
}

void restoreTerminal() {
    RestoreState& s = state();
    if (!s.armed) return;
    s.armed = 0;
    std::size_t done = 0;
    while (done < s.resetLength) {
        const ssize_t n = ::write(s.fd, s.reset + done, s.resetLength - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::tcsetattr(s.fd, TCSANOW, &s.modes);
}

extern "C" void onStopSignal(int sig) {
    state().stopSignal = sig;
}

extern "C" void onCrashSignal(int sig) {
    restoreTerminal();
    // The handler was installed with SA_RESETHAND: the signal now has its
    // default action and is delivered again when this handler returns.
    ::raise(sig);
}

// A program that leaves through exit() without unwinding still gets its terminal back.
extern "C" void onExit() {
    restoreTerminal();
}

}  // namespace

void arm(int terminalFd, const termios& savedModes, std::string_view resetSequence) {
    RestoreState& s = state();
    s.fd = terminalFd;
    s.modes = savedModes;
    s.resetLength = std::min(resetSequence.size(), kMaxReset);
    std::memcpy(s.reset, resetSequence.data(), s.resetLength);
    s.stopSignal = 0;
    s.armed = 1;
    if (!s.atexitRegistered) {
        std::atexit(onExit);
        s.atexitRegistered = true;
    }

    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], &stop, &s.oldStop[i]);

    struct sigaction crash {};
    crash.sa_handler = onCrashSignal;
    crash.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&crash.sa_mask);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        sigaction(kCrashSignals[i], &crash, &s.oldCrash[i]);
    }
}

void disarm() {
    RestoreState& s = state();
    s.armed = 0;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], &s.oldStop[i], nullptr);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
        sigaction(kCrashSignals[i], &s.oldCrash[i], nullptr);
}

int pendingStop() {
    return state().stopSignal;
}

}  // namespace quendal::terminal_signals
