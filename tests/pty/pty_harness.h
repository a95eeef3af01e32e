// Runs a program in a pseudo-terminal and reads what it shows through a
// real terminal emulator (libvterm), as a user's terminal would.
//
//   PtySession s(exe, folder);                 // 80 x 24, TERM=xterm-256color, LANG=C.UTF-8
//   ASSERT_TRUE(s.waitForText("Quendal", 5s)); // pumps the program's output into the emulator
//   s.send("\x1b[A");                          // keys exactly as a terminal sends them
//   s.send("\r");                              // Enter; "\x7f" or "\b" Backspace; "\x1bOP" F1
//   EXPECT_EQ(s.rowText(2), "...");            // rows 1-based, UTF-8, trailing blanks removed
//   s.cell(3, 5).fg                            // palette index of a cell's colour (-1: default)
//   ASSERT_TRUE(s.waitForExit(5s));
//   EXPECT_TRUE(sameModes(s.modesBefore(), s.modesNow()));  // terminal modes put back
//
// The child runs with its working folder set, the parent's environment less
// the variables that would change how it draws (TERM, LANG, LC_*, NO_COLOR,
// COLUMNS, LINES), TERM and LANG set as above, then extraEnv ("NAME=value")
// on top. The session keeps a descriptor of the terminal's far end open, so
// its modes can still be read after the program has ended. The destructor
// kills a program that is still running.
//
// With controllingTerminal false the child keeps the test's session and the
// pseudo-terminal is only its standard input and output, as under a
// supervisor or a web terminal: closing the terminal sends it no SIGHUP.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace quendal::pty {

// Keys as an xterm sends them (cursor keys in normal mode).
namespace keys {
inline constexpr const char* kUp = "\x1b[A";
inline constexpr const char* kDown = "\x1b[B";
inline constexpr const char* kF1 = "\x1bOP";
}  // namespace keys

// One cell of the emulated screen.
struct CellInfo {
    std::string text;  // the glyph as UTF-8 ("" for an empty cell)
    int fg = -1;       // palette index (0-255) of the foreground; -1 the default colour
    int bg = -1;       // the same for the background
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
};

class PtySession {
public:
    PtySession(std::filesystem::path exe, std::filesystem::path workingFolder, int cols = 80, int rows = 24,
               std::vector<std::string> extraEnv = {}, bool controllingTerminal = true);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Types bytes at the terminal.
    void send(std::string_view bytes);

    // Pumps output into the emulator until the text shows anywhere on the
    // screen (or on one row), or the timeout passes. Once it shows, the rest
    // of that frame is read too (output until a pause of 25 ms), so the
    // whole screen can be checked right after.
    bool waitForText(std::string_view text, std::chrono::milliseconds timeout);
    bool waitForRow(int row, std::string_view text, std::chrono::milliseconds timeout);
    // Pumps until the condition holds or the timeout passes.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
    // Pumps output for a while, whatever comes.
    void pump(std::chrono::milliseconds duration);

    std::string rowText(int row) const;        // 1-based
    std::string screenText() const;            // all rows joined by '\n'
    CellInfo cell(int row, int column) const;  // 1-based
    bool cursorVisible() const { return cursorVisible_; }
    int bells() const { return bells_; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }

    // Changes the terminal's size (the program gets SIGWINCH).
    void resize(int cols, int rows);
    // Sends a signal to the program.
    void signal(int sig);
    // Closes the terminal's near end, as closing a terminal window does; no
    // output is read after it.
    void closeTerminal();

    // Pumps output until the program has ended and its output is drained.
    bool waitForExit(std::chrono::milliseconds timeout);
    bool exited() const { return exited_; }
    int exitStatus() const { return status_; }  // the raw wait status
    bool exitedWithCode(int code) const;
    bool killedBy(int sig) const;
    pid_t pid() const { return pid_; }

    // Everything the program wrote, and how much.
    const std::string& output() const { return output_; }
    std::size_t bytesReceived() const { return output_.size(); }

    // The terminal's modes when the program started, and now.
    const termios& modesBefore() const { return before_; }
    termios modesNow() const;

private:
    bool readOnce(int waitMs);
    void reap();
    friend struct PtyCallbacks;

    int cols_;
    int rows_;
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
    termios before_{};
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    std::string output_;
    bool cursorVisible_ = true;
    int bells_ = 0;
};

// The modes that matter to a shell: line editing, echo, signals, output
// processing, the special characters.
bool sameModes(const termios& a, const termios& b);
std::string describeModes(const termios& t);

}  // namespace quendal::pty
