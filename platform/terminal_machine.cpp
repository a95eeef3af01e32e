// The terminal backend: curses set-up and tear-down, the keyboard poll, the
// printer file and the hand-over to another program by execv.
#include "platform/terminal_machine.h"

#include <curses.h>
#include <langinfo.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/terminal_keys.h"
#include "platform/terminal_painter.h"
#include "platform/terminal_signals.h"

namespace quendal {
namespace {

// How long polls wait for a key. readField blinks every 50 + 60 polls and
// title looks at the keyboard 2501 times, so a poll has to last about
// 2.5 ms on average: a blink cycle of about 0.28 s (3.6 a second) and a
// title wait of about 6.3 s. Waking 400 times a second costs more CPU than
// an idle program should use (on a virtual machine a wake-up alone costs
// some 30 microseconds), so only every eighth poll waits, up to 20 ms; the
// others look at the keyboard without waiting. Every poll still sees a key
// that is there, a key is taken within 20 ms of being typed, and an idle
// program wakes 50 times a second.
constexpr int kPollsPerWait = 8;
constexpr int kPollWaitMs = 20;
// Long enough that an escape sequence split by a slow link is still one key;
// Escape alone does nothing in these programs.
constexpr int kEscapeDelayMs = 300;

constexpr const char* kPrinterFile = "PRINTER.TXT";
constexpr const char* kNoTerminal = "Quendal runs in a terminal: its input and output must be a terminal.\n";
constexpr const char* kUnknownTerminal =
    "Quendal cannot drive this terminal: check that TERM names a known terminal type.\n";

// Cursor, Home, End and F1-F4 keys in every form terminals commonly send
// (normal and application cursor mode, xterm and VT220 styles), whatever the
// terminal description names, so that a terminal that does not quite match
// its TERM still gives the right keys.
struct KeySequence {
    const char* bytes;
    int key;
};
constexpr KeySequence kExtraSequences[] = {
    {"\x1b[A", KEY_UP},     {"\x1b[B", KEY_DOWN},   {"\x1b[C", KEY_RIGHT},  {"\x1b[D", KEY_LEFT},
    {"\x1b[H", KEY_HOME},   {"\x1b[F", KEY_END},    {"\x1bOA", KEY_UP},     {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT},  {"\x1bOD", KEY_LEFT},   {"\x1bOH", KEY_HOME},   {"\x1bOF", KEY_END},
    {"\x1b[1~", KEY_HOME},  {"\x1b[4~", KEY_END},   {"\x1bOP", KEY_F(1)},   {"\x1bOQ", KEY_F(2)},
    {"\x1bOR", KEY_F(3)},   {"\x1bOS", KEY_F(4)},   {"\x1b[11~", KEY_F(1)}, {"\x1b[12~", KEY_F(2)},
    {"\x1b[13~", KEY_F(3)}, {"\x1b[14~", KEY_F(4)},
};

std::string capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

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

class TerminalMachine final : public Machine {
public:
    TerminalMachine(SCREEN* curses, int fd, const termios& found, bool utf8)
        : curses_(curses),
          fd_(fd),
          found_(found),
          disks_(std::filesystem::current_path()),
          painter_(utf8, colourModeOf()) {
        cbreak();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        leaveok(stdscr, TRUE);
        scrollok(stdscr, FALSE);
        curs_set(0);
        set_escdelay(kEscapeDelayMs);
        for (const KeySequence& extra : kExtraSequences) {
            if (key_defined(extra.bytes) == 0) define_key(extra.bytes, extra.key);
        }
        // The prepared bytes that undo what curses did to the terminal, for a
        // crash; a hand-over leaves the alternate screen and cursor as they are.
        keypadOff_ = capability("rmkx") + capability("sgr0");
        keypadOn_ = capability("smkx");
        terminal_signals::arm(fd_, found_, keypadOff_ + capability("cnorm") + capability("rmcup"));
    }

    ~TerminalMachine() override {
        endwin();
        ::tcsetattr(fd_, TCSADRAIN, &found_);
        terminal_signals::disarm();
        delscreen(curses_);
    }

    CellScreen& screen() override { return screen_; }

    Key pollKey() override {
        if (const int sig = terminal_signals::pendingStop()) throw StopRequested(sig);
        painter_.present(screen_);
        pollsSinceWait_ = (pollsSinceWait_ + 1) % kPollsPerWait;
        wtimeout(stdscr, pollsSinceWait_ == 0 ? kPollWaitMs : 0);
        wint_t ch = 0;
        const int kind = wget_wch(stdscr, &ch);
        if (const int sig = terminal_signals::pendingStop()) throw StopRequested(sig);
        if (kind == ERR) return Key::none();
        if (kind == KEY_CODE_YES) {
            if (ch == KEY_RESIZE) {
                painter_.sizeChanged();
                return Key::none();
            }
            // Keys are dropped while the grid cannot be seen.
            return painter_.fits() ? keyFromCursesKey(static_cast<int>(ch)) : Key::none();
        }
        if (static_cast<char32_t>(ch) == kRepaintKey) {
            painter_.repaintAll();
            return Key::none();
        }
        return painter_.fits() ? keyFromCharacter(static_cast<char32_t>(ch)) : Key::none();
    }

    void discardTypedKeys() override { flushinp(); }

    void bell() override { beep(); }

    bool printLine(std::string_view text) override {
        std::ofstream printer(disks_.workingFolder() / kPrinterFile, std::ios::binary | std::ios::app);
        printer << text << "\r\n";
        return static_cast<bool>(printer);
    }

    void present() override { painter_.present(screen_); }

    const Disks& disks() const override { return disks_; }

    bool handOver(std::string_view programName) override {
        // A run asked to stop starts nothing more.
        if (const int sig = terminal_signals::pendingStop()) throw StopRequested(sig);
        const std::filesystem::path path = disks_.resolve(std::string(programName) + ".EXE");
        if (!executableFile(path)) return false;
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
    SCREEN* curses_;
    int fd_;
    termios found_;
    Disks disks_;
    CellScreen screen_;
    TerminalPainter painter_;
    std::string keypadOff_;
    std::string keypadOn_;
    int pollsSinceWait_ = 0;
};

}  // namespace

std::unique_ptr<Machine> openTerminal() {
    const bool utf8 = utf8Locale();
    const int fd = STDOUT_FILENO;
    termios found{};
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(fd, &found) != 0) {
        std::fputs(kNoTerminal, stderr);
        std::exit(1);
    }
    SCREEN* curses = newterm(nullptr, stdout, stdin);
    if (curses == nullptr) {
        std::fputs(kUnknownTerminal, stderr);
        std::exit(1);
    }
    set_term(curses);
    return std::make_unique<TerminalMachine>(curses, fd, found, utf8);
}

}  // namespace quendal
