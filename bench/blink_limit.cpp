// The physical limit of a blinking prompt, for the benchmarks to measure
// beside the real programs: the least a program can do to blink a block
// cursor at the rate readField blinks it (125 ms with the block, 150 ms
// with the character), with the terminal in raw mode. Each toggle is one
// poll(2) that waits for a key or the toggle's time, then one write(2).
// Any key ends it.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kBlockMs = 125;
constexpr int kCharacterMs = 150;
constexpr char kShowBlock[] = "\xe2\x96\x88\b";  // the block, then back onto its cell
constexpr char kShowCharacter[] = "_\b";

}  // namespace

int main() {
    termios found{};
    if (::tcgetattr(STDIN_FILENO, &found) != 0) return 1;
    termios raw = found;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    constexpr char kStart[] = "\x1b[2J\x1b[?25l\x1b[22;40HCommand: _\b";
    [[maybe_unused]] ssize_t ignored = ::write(STDOUT_FILENO, kStart, sizeof kStart - 1);
    for (bool block = true;; block = !block) {
        ignored = block ? ::write(STDOUT_FILENO, kShowBlock, sizeof kShowBlock - 1)
                        : ::write(STDOUT_FILENO, kShowCharacter, sizeof kShowCharacter - 1);
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (::poll(&p, 1, block ? kBlockMs : kCharacterMs) != 0) break;
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &found);
    return 0;
}
