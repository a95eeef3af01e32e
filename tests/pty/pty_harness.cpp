// The pseudo-terminal session: openpty, fork, the child's terminal and
// environment, and the output pumped into libvterm.
#include "tests/pty/pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "platform/cp437.h"

extern char** environ;

namespace quendal::pty {

// libvterm calls plain C functions, so these are static and get their session back through the
// user pointer registered in the constructor. Being a friend of PtySession lets them change its
// private state.
struct PtyCallbacks {
    static int termProp(VTermProp prop, VTermValue* value, void* user) {
        if (prop == VTERM_PROP_CURSORVISIBLE)
            static_cast<PtySession*>(user)->cursorVisible_ = value->boolean != 0;
        // Non-zero accepts the property. A refusal would make libvterm discard changes such as the
        // switch to the alternate screen.
        return 1;
    }
    static int bell(void* user) {
        ++static_cast<PtySession*>(user)->bells_;
        return 1;
    }
    static void output(const char* bytes, size_t length, void* user) {
        // Answers of the emulator (cursor position reports and the like) go
        // back to the program as a terminal's would.
        const int fd = static_cast<PtySession*>(user)->master_;
        // A short write goes on from the first byte not taken. The descriptor does not block, so a
        // full buffer ends the loop instead of stalling the emulator.
        while (length > 0) {
            const ssize_t n = ::write(fd, bytes, length);
            if (n <= 0) return;
            bytes += n;
            length -= static_cast<size_t>(n);
        }
    }
};

namespace {

// Output that follows within this many milliseconds belongs to the same
// frame: a program writes a frame in several pieces.
constexpr int kSettleMs = 25;
constexpr int kMaxSettleMs = 500;  // for a program that never pauses

// The entries are positional: the property callback is fourth and the bell fifth. libvterm keeps
// the pointer it is given, so the table has to outlive every session.
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr, nullptr, nullptr, &PtyCallbacks::termProp, &PtyCallbacks::bell, nullptr, nullptr, nullptr,
};

// Tells whether an inherited variable is left out, by prefix. The '=' is part of most names, so
// "TERM=" does not catch "TERMINAL=x"; "LC_" has none and catches the whole locale family.
bool dropped(std::string_view entry) {
    for (std::string_view name : {"TERM=", "LANG=", "LC_", "NO_COLOR=", "COLUMNS=", "LINES=", "TERMINFO="}) {
        if (entry.substr(0, name.size()) == name) return true;
    }
    return false;
}

// Builds the child's environment in rising priority: inherited, then the fixed TERM and LANG, then
// extra. An extra entry first removes its namesakes, so {"TERM=xterm"} leaves one TERM, not two.
std::vector<std::string> childEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!dropped(*e)) env.emplace_back(*e);
    }
    env.emplace_back("TERM=xterm-256color");
    env.emplace_back("LANG=C.UTF-8");
    for (const std::string& entry : extra) {
        // The name keeps its '=', so "NO_COLOR=1" gives "NO_COLOR=" and cannot match a longer
        // name. Entries must have the NAME=value form.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size(), name) == 0; });
        env.push_back(entry);
    }
    return env;
}

// The default flag is tested first because libvterm keeps it beside the colour's type, so a
// default colour still carries a concrete value. Foreground and background have separate default
// flags.
int paletteIndex(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return -2;  // a direct RGB colour: not used by curses here
}

}  // namespace

// Opens the terminal at its final size and records its modes before the fork, so the child finds
// the right size at once and before_ holds nothing the child has changed. The emulator is set up
// in the parent afterwards; output written meanwhile waits in the terminal's buffer.
PtySession::PtySession(std::filesystem::path exe, std::filesystem::path workingFolder, int cols, int rows,
                       std::vector<std::string> extraEnv, bool controllingTerminal)
    : cols_(cols), rows_(rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    }
    ::tcgetattr(slave_, &before_);

    // Everything the child needs is made before the fork.
    const std::string program = exe.string();
    const std::string folder = workingFolder.string();
    std::vector<std::string> env = childEnvironment(extraEnv);
    // These pointers lead into the strings of env, so env must not change from here until the
    // child has called execve.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string argv0 = program;
    char* const argv[] = {argv0.data(), nullptr};

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(master_);
        // login_tty starts a new session with the terminal as its controlling one, so typed
        // control characters become signals and a hang-up sends SIGHUP. The other branch only
        // redirects the three standard descriptors. Failures use _exit, which skips the exit
        // handlers and buffered output copied from the test process.
        if (controllingTerminal) {
            if (::login_tty(slave_) != 0) ::_exit(126);
        } else {
            for (int fd = 0; fd <= 2; ++fd) {
                if (::dup2(slave_, fd) < 0) ::_exit(126);
            }
            ::close(slave_);
        }
        // This comes before execve, so a relative program path would be looked up from the new
        // working folder.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    vterm_ = vterm_new(rows, cols);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &PtyCallbacks::output, this);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
    // Without a second buffer libvterm refuses the alternate screen, and leaving it would not
    // bring back what was shown before.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

// The wait after the kill keeps the child from staying behind as a zombie. Once exited_ is set the
// process has been collected and its number may belong to another, so it is not signalled.
PtySession::~PtySession() {
    if (pid_ > 0 && !exited_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
    if (vterm_ != nullptr) vterm_free(vterm_);
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

void PtySession::send(std::string_view bytes) {
    // A program that stops reading its keys cannot hold the test up for long.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0) {
            // Saved first because waitpid inside reap can overwrite errno.
            const int error = errno;
            reap();
            if ((error != EAGAIN && error != EINTR) || exited_ || std::chrono::steady_clock::now() >= end)
                return;
            // Reading here also frees a program that is blocked writing output and so cannot get
            // to its keys.
            readOnce(1);
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Moves at most one buffer of output into both the raw log and the emulator, and returns true only
// if bytes came. With the near end closed it sleeps for waitMs instead, so the waiting loops do
// not spin.
bool PtySession::readOnce(int waitMs) {
    if (master_ < 0) {
        if (waitMs > 0) ::poll(nullptr, 0, waitMs);
        return false;
    }
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return false;
    char buffer[8192];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    vterm_input_write(vterm_, buffer, static_cast<std::size_t>(n));
    return true;
}

// Collects the child without blocking. A process can be collected only once, so exited_ guards
// against a second try and status_ keeps the result.
void PtySession::reap() {
    if (exited_ || pid_ <= 0) return;
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
}

bool PtySession::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // All pending output is taken in before the condition is looked at, so it judges the
        // newest screen. The condition is tested at least once, even with a zero timeout.
        while (readOnce(0)) {
        }
        if (condition()) {
            // The rest of the frame that made it true may still be on its way.
            const auto settleEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMaxSettleMs);
            while (readOnce(kSettleMs) && std::chrono::steady_clock::now() < settleEnd) {
            }
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        readOnce(10);
    }
}

bool PtySession::waitForText(std::string_view text, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return screenText().find(text) != std::string::npos; }, timeout);
}

bool PtySession::waitForRow(int row, std::string_view text, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return rowText(row).find(text) != std::string::npos; }, timeout);
}

void PtySession::pump(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) readOnce(1);
}

bool PtySession::waitForExit(std::chrono::milliseconds timeout) {
    const bool ended = waitUntil(
        [&] {
            reap();
            return exited_;
        },
        timeout);
    // Output may still be queued after the process has gone. The session's own slave descriptor
    // keeps the terminal from reporting an end, so 20 ms of silence counts as drained.
    while (readOnce(20)) {
    }
    return ended;
}

bool PtySession::exitedWithCode(int code) const {
    // status_ starts at 0, which reads as a normal exit with code 0, so exited_ has to be checked
    // first.
    return exited_ && WIFEXITED(status_) && WEXITSTATUS(status_) == code;
}

bool PtySession::killedBy(int sig) const {
    return exited_ && WIFSIGNALED(status_) && WTERMSIG(status_) == sig;
}

// Turns 1-based positions into libvterm's 0-based ones. A position outside the screen gives a
// default CellInfo with empty text.
CellInfo PtySession::cell(int row, int column) const {
    VTermScreenCell c{};
    CellInfo info;
    if (vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c) == 0) return info;
    // A cell can hold a base character followed by combining ones; a zero ends the list.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) appendUtf8(info.text, c.chars[i]);
    info.fg = paletteIndex(c.fg, true);
    info.bg = paletteIndex(c.bg, false);
    info.bold = c.attrs.bold != 0;
    info.underline = c.attrs.underline != 0;
    info.blink = c.attrs.blink != 0;
    info.reverse = c.attrs.reverse != 0;
    return info;
}

std::string PtySession::rowText(int row) const {
    std::string text;
    for (int c = 1; c <= cols_; ++c) {
        const std::string glyph = cell(row, c).text;
        // An empty cell counts as one blank, so later glyphs keep their distance from the left
        // edge.
        text += glyph.empty() ? std::string(" ") : glyph;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string PtySession::screenText() const {
    std::string text;
    for (int r = 1; r <= rows_; ++r) {
        if (r > 1) text += '\n';
        text += rowText(r);
    }
    return text;
}

void PtySession::resize(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    // The emulator changes first, so the redraw that the program sends after SIGWINCH lands on a
    // screen of the new size. libvterm takes rows before columns.
    vterm_set_size(vterm_, rows, cols);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH to the program
}

void PtySession::signal(int sig) {
    if (pid_ > 0 && !exited_) ::kill(pid_, sig);
}

void PtySession::closeTerminal() {
    if (master_ >= 0) ::close(master_);
    // The -1 tells readOnce and the destructor that the descriptor is gone. slave_ stays open.
    master_ = -1;
}

termios PtySession::modesNow() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return now;
}

bool sameModes(const termios& a, const termios& b) {
    if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_lflag != b.c_lflag ||
        a.c_cflag != b.c_cflag) {
        return false;
    }
    // VMIN and VTIME are in the list because a program that reads single keys changes them. Other
    // control characters are not compared.
    for (int i : {VINTR, VQUIT, VERASE, VKILL, VEOF, VSUSP, VMIN, VTIME}) {
        if (a.c_cc[i] != b.c_cc[i]) return false;
    }
    return true;
}

std::string describeModes(const termios& t) {
    std::ostringstream out;
    out << std::hex << "iflag=" << t.c_iflag << " oflag=" << t.c_oflag << " lflag=" << t.c_lflag
        << " cflag=" << t.c_cflag << std::dec << " VMIN=" << int(t.c_cc[VMIN])
        << " VTIME=" << int(t.c_cc[VTIME]);
    return out.str();
}

}  // namespace quendal::pty
