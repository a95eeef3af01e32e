// The terminal backend: curses set-up and tear-down, the keyboard waits,
// the printer and the hand-over to another program by execv.
#include "platform/terminal_machine.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/printer.h"
#include "platform/terminal_capabilities.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_painter.h"
#include "platform/terminal_signals.h"
#include "platform/write_all.h"

namespace quendal {
namespace {

// The length of one poll: the programs count their rhythms in polls.
// readField blinks every 50 + 60 polls and title looks at the keyboard 2501
// times, so at 2.5 ms a poll the block shows for 125 ms and the character
// for 150 ms (7.3 blink toggles a second) and title waits 6.25 s. A run of
// polls is one wait of the whole length: an idle program wakes once per
// blink toggle, and never where nothing blinks.
constexpr std::chrono::microseconds kPollLength{2500};
// Long enough that an escape sequence split by a slow link is still one key;
// Escape alone does nothing in these programs.
constexpr int kEscapeDelayMs = 300;

constexpr const char* kNoTerminal = "Quendal runs in a terminal: its input and output must be a terminal.\n";
constexpr const char* kUnknownTerminal =
    "Quendal cannot drive this terminal: check that TERM names a known terminal type.\n";

bool utf8Locale() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

ColourMode colourModeOf() {
    const char* noColour = std::getenv("NO_COLOR");
    if ((noColour != nullptr && noColour[0] != '\0') || !has_colors()) return ColourMode::Monochrome;
    if (start_color() != OK) return ColourMode::Monochrome;
    return COLORS >= 16 ? ColourMode::Colours16 : ColourMode::Colours8;
}

// A regular file (after symbolic links) that this process may execute.
bool executableFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Whether the terminal is gone: a hang-up or error on it, or input that
// reads as end-of-file (readable, yet nothing to read).
bool terminalGone(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0) return errno != EINTR;
    if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
    if ((p.revents & POLLIN) == 0) return false;
    int waiting = 0;
    return ::ioctl(fd, FIONREAD, &waiting) != 0 || waiting == 0;
}

class TerminalMachine final : public Machine {
public:
    TerminalMachine(SCREEN* curses, int fd, const termios& found, bool utf8)
        : curses_(curses),
          fd_(fd),
          found_(found),
          disks_(std::filesystem::current_path()),
          painter_(utf8, colourModeOf()),
          printer_(disks_.workingFolder(), printerCommandFromEnvironment()) {
        printer_.setStopCheck([] { return terminal_signals::pendingStop() != 0; });
        cbreak();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        leaveok(stdscr, FALSE);  // the painter parks the hidden cursor
        scrollok(stdscr, FALSE);
        curs_set(0);
        set_escdelay(kEscapeDelayMs);
        // Keys are only read once the wait has seen them arrive.
        wtimeout(stdscr, 0);
        // Curses would look for typed keys in the middle of every update
        // (and send what it has so far first): the grid goes out whole.
        typeahead(-1);
        defineKeySequences();
        // The prepared bytes that undo what curses did to the terminal, for a
        // crash or a suspension; a hand-over leaves the alternate screen and
        // cursor as they are.
        keypadOff_ = capability("rmkx") + capability("sgr0");
        keypadOn_ = capability("smkx");
        terminal_signals::arm(fd_, found_, keypadOff_ + capability("cnorm") + capability("rmcup"),
                              capability("smcup") + keypadOn_ + capability("civis"));
    }

    ~TerminalMachine() override {
        printer_.endRun();
        // Disarmed first: a suspension from here on must not put the screen
        // of the program back after curses has given the terminal up.
        terminal_signals::disarm();
        endwin();
        ::tcsetattr(fd_, TCSADRAIN, &found_);
        delscreen(curses_);
    }

    CellScreen& screen() override { return screen_; }

    Key pollKey() override { return waitForKey(1); }

    Key waitForKey(int polls) override { return waitUntil(Clock::now() + kPollLength * std::max(polls, 0)); }

    Key waitForKey() override { return waitUntil(std::nullopt); }

    void discardTypedKeys() override {
        flushinp();
        cursesMayHoldInput_ = false;
    }

    void bell() override { beep(); }

    bool printLine(std::string_view text) override { return printer_.printLine(text); }
    void endPrinting() override { printer_.endRun(); }
    std::string_view printerProblem() const override { return printer_.problem(); }

    void present() override {
        takeSignals();
        painter_.present(screen_);
    }

    const Disks& disks() const override { return disks_; }

    bool handOver(std::string_view programName) override {
        // A run asked to stop starts nothing more.
        throwIfStopped();
        const std::filesystem::path path = disks_.resolve(std::string(programName) + ".EXE");
        if (!executableFile(path)) return false;
        printer_.endRun();
        painter_.present(screen_);
        // Put the terminal modes back as they were found, without leaving the
        // screen: the next program saves these modes as the ones to restore
        // and draws over what this one shows.
        writeAll(fd_, keypadOff_);
        ::tcsetattr(fd_, TCSADRAIN, &found_);
        std::string file = path.string();
        char* const argv[] = {file.data(), nullptr};
        ::execv(file.c_str(), argv);
        // The program could not be started: take the terminal back.
        reset_prog_mode();
        writeAll(fd_, keypadOn_);
        return false;
    }

private:
    using Clock = std::chrono::steady_clock;

    static void throwIfStopped() {
        if (const int sig = terminal_signals::pendingStop()) throw StopRequested(sig);
    }

    // What the signals asked for since the last look: a new size, a repaint
    // after a suspension.
    void takeSignals() {
        if (terminal_signals::takeResized()) {
            winsize size{};
            if (::ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
                resizeterm(size.ws_row, size.ws_col);
            }
            painter_.sizeChanged();
        }
        if (terminal_signals::takeResumed()) painter_.repaintAll();
    }

    // The first key until the deadline (none when it passes), or with no
    // deadline the first key at all. Each pass presents the grid and then
    // sleeps in one poll of the terminal and the signals' wake-up pipe.
    Key waitUntil(std::optional<Clock::time_point> deadline) {
        const int wakeFd = terminal_signals::wakeFd();
        for (;;) {
            throwIfStopped();
            takeSignals();
            painter_.present(screen_);
            if (cursesMayHoldInput_) {
                // Curses may keep bytes read past the last key.
                const std::optional<Key> key = readKey();
                if (!key) {
                    cursesMayHoldInput_ = false;
                } else if (!key->isNone()) {
                    return *key;
                } else {
                    continue;
                }
            }
            int timeoutMs = -1;
            if (deadline) {
                const auto left = *deadline - Clock::now();
                if (left <= Clock::duration::zero()) return Key::none();
                timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
            }
            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeFd, POLLIN, 0}};
            const int ready = ::poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
            if (ready < 0) {
                if (errno == EINTR) continue;
                throw StopRequested(SIGHUP);
            }
            if (ready == 0) return Key::none();
            if (wakeFd >= 0 && fds[1].revents != 0) terminal_signals::drainWakeups();
            const short input = fds[0].revents;
            if ((input & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw StopRequested(SIGHUP);
            if ((input & POLLIN) == 0) continue;
            const std::optional<Key> key = readKey();
            if (!key) {
                // Readable, yet curses read nothing: the end of the input
                // (or only part of a character so far).
                if (terminalGone(STDIN_FILENO)) throw StopRequested(SIGHUP);
                continue;
            }
            cursesMayHoldInput_ = true;
            if (!key->isNone()) return *key;
        }
    }

    // One key from curses without waiting; nullopt when it has none. A key
    // that means nothing to the programs reads as Key::none().
    std::optional<Key> readKey() {
        wint_t ch = 0;
        const int kind = wget_wch(stdscr, &ch);
        if (kind == ERR) return std::nullopt;
        if (kind == KEY_CODE_YES) {
            // The resize that takeSignals has already handled (resizeterm
            // queues this key): nothing more to do.
            if (ch == KEY_RESIZE) return Key::none();
            // Keys are dropped while the grid cannot be seen.
            return painter_.fits() ? keyFromCursesKey(static_cast<int>(ch)) : Key::none();
        }
        if (static_cast<char32_t>(ch) == kRepaintKey) {
            painter_.repaintAll();
            return Key::none();
        }
        return painter_.fits() ? keyFromCharacter(static_cast<char32_t>(ch)) : Key::none();
    }

    SCREEN* curses_;
    int fd_;
    termios found_;
    Disks disks_;
    CellScreen screen_;
    TerminalPainter painter_;
    Printer printer_;
    std::string keypadOff_;
    std::string keypadOn_;
    bool cursesMayHoldInput_ = false;
};

}  // namespace

std::string_view terminalProblem() {
    termios found{};
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDOUT_FILENO, &found) != 0) return kNoTerminal;
    if (!drivableTerminal(STDOUT_FILENO)) return kUnknownTerminal;
    return {};
}

std::unique_ptr<Machine> openTerminal() {
    const bool utf8 = utf8Locale();
    const int fd = STDOUT_FILENO;
    termios found{};
    if (const std::string_view problem = terminalProblem();
        !problem.empty() || ::tcgetattr(fd, &found) != 0) {
        std::fputs(problem.empty() ? kNoTerminal : problem.data(), stderr);
        std::exit(1);
    }
    // Before curses starts, so that it installs no handlers of its own.
    terminal_signals::install();
    SCREEN* curses = newterm(nullptr, stdout, stdin);
    if (curses == nullptr) {
        std::fputs(kUnknownTerminal, stderr);
        std::exit(1);
    }
    set_term(curses);
    return std::make_unique<TerminalMachine>(curses, fd, found, utf8);
}

}  // namespace quendal
