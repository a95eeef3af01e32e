// Stop, suspend, resize and crash signals of the terminal backend.
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace quendal::terminal_signals {
namespace {

constexpr std::array<int, 4> kStopSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kMaxSequence = 256;

struct Sequence {
    char bytes[kMaxSequence] = {};
    std::size_t length = 0;
    void set(std::string_view text) {
        length = std::min(text.size(), kMaxSequence);
        std::memcpy(bytes, text.data(), length);
    }
};

// Everything the handlers touch, written only while the restore is disarmed.
struct RestoreState {
    volatile std::sig_atomic_t stopSignal = 0;
    volatile std::sig_atomic_t resized = 0;
    volatile std::sig_atomic_t resumed = 0;
    volatile std::sig_atomic_t armed = 0;
    int fd = -1;
    termios modes{};
    Sequence reset;
    Sequence resume;
    int wakeRead = -1;
    int wakeWrite = -1;
    bool installed = false;
    bool atexitRegistered = false;
};

RestoreState& state() {
    static RestoreState s;
    return s;
}

void writeSequence(int fd, const Sequence& sequence) {
    std::size_t done = 0;
    while (done < sequence.length) {
        const ssize_t n = ::write(fd, sequence.bytes + done, sequence.length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

void wake() {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t ignored = ::write(state().wakeWrite, &byte, 1);
    errno = saved;
}

void restoreTerminal() {
    RestoreState& s = state();
    if (!s.armed) return;
    s.armed = 0;
    writeSequence(s.fd, s.reset);
    ::tcsetattr(s.fd, TCSANOW, &s.modes);
}

extern "C" void onStopSignal(int sig) {
    state().stopSignal = sig;
    wake();
}

extern "C" void onResize(int) {
    state().resized = 1;
    wake();
}

extern "C" void onSuspend(int);

void catchSuspend() {
    struct sigaction suspend {};
    suspend.sa_handler = onSuspend;
    sigemptyset(&suspend.sa_mask);
    suspend.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &suspend, nullptr);
}

// Gives the terminal back, stops, and takes it again on SIGCONT.
extern "C" void onSuspend(int) {
    const int saved = errno;
    RestoreState& s = state();
    const bool wasArmed = s.armed != 0;
    termios programModes{};
    if (wasArmed) {
        ::tcgetattr(s.fd, &programModes);
        restoreTerminal();
    }
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::kill(::getpid(), SIGTSTP);  // the process stops here until SIGCONT
    catchSuspend();
    if (wasArmed) {
        ::tcsetattr(s.fd, TCSADRAIN, &programModes);
        writeSequence(s.fd, s.resume);
        s.armed = 1;
        s.resumed = 1;
        wake();
    }
    errno = saved;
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

void install() {
    RestoreState& s = state();
    if (s.installed) return;
    s.installed = true;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) == 0) {
        s.wakeRead = pipeFds[0];
        s.wakeWrite = pipeFds[1];
    }
    if (!s.atexitRegistered) {
        std::atexit(onExit);
        s.atexitRegistered = true;
    }

    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    for (int sig : kStopSignals) sigaction(sig, &stop, nullptr);

    struct sigaction resize {};
    resize.sa_handler = onResize;
    sigemptyset(&resize.sa_mask);
    resize.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &resize, nullptr);

    catchSuspend();

    struct sigaction crash {};
    crash.sa_handler = onCrashSignal;
    crash.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&crash.sa_mask);
    for (int sig : kCrashSignals) sigaction(sig, &crash, nullptr);
}

void arm(int terminalFd, const termios& savedModes, std::string_view resetSequence,
         std::string_view resumeSequence) {
    RestoreState& s = state();
    s.armed = 0;
    s.fd = terminalFd;
    s.modes = savedModes;
    s.reset.set(resetSequence);
    s.resume.set(resumeSequence);
    // A stop or a resize that came since the handlers were installed is
    // kept: the first wait acts on it.
    s.resumed = 0;
    s.armed = 1;
}

void disarm() {
    state().armed = 0;
}

int pendingStop() {
    return state().stopSignal;
}

bool takeResized() {
    RestoreState& s = state();
    if (!s.resized) return false;
    s.resized = 0;
    return true;
}

bool takeResumed() {
    RestoreState& s = state();
    if (!s.resumed) return false;
    s.resumed = 0;
    return true;
}

int wakeFd() {
    return state().wakeRead;
}

void drainWakeups() {
    char buffer[64];
    while (state().wakeRead >= 0 && ::read(state().wakeRead, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace quendal::terminal_signals
