// Figures of the terminal backend, printed: start-up time to the first
// complete screen, CPU of a program waiting at a prompt, bytes written for a
// blink toggle, for a page change and for a full repaint, the blink rate and
// the length of title's 2501 looks at the keyboard. Runs the probe program in
// a pseudo-terminal of 80 x 24.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/pty/pty_harness.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using quendal::pty::PtySession;
namespace fs = std::filesystem;

constexpr auto kWait = 10s;
constexpr auto kIdleTime = 10s;
constexpr auto kBlinkWatch = 5s;
constexpr int kStarts = 5;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// CPU time the process has used, in seconds (scheduler statistics in ns,
// else the clock ticks of /proc/<pid>/stat).
double cpuSeconds(pid_t pid) {
    std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    if (sched >> ns) return ns / 1e9;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stol(field);
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Folder {
    Folder() {
        path = fs::temp_directory_path() / ("quendal-bench-" + std::to_string(getpid()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Output pumped for a while and cut into bursts: writes separated by at
// least 20 ms of silence. Each blink toggle of an idle field is one burst.
struct Bursts {
    std::vector<std::size_t> sizes;
    std::size_t total = 0;
};
Bursts watchBursts(PtySession& s, Clock::duration length) {
    Bursts b;
    const auto end = Clock::now() + length;
    std::size_t current = 0;
    auto lastData = Clock::now();
    while (Clock::now() < end) {
        const std::size_t before = s.bytesReceived();
        s.pump(2ms);
        const std::size_t got = s.bytesReceived() - before;
        if (got > 0) {
            current += got;
            lastData = Clock::now();
        } else if (current > 0 && Clock::now() - lastData >= 20ms) {
            b.sizes.push_back(current);
            b.total += current;
            current = 0;
        }
    }
    if (current > 0) b.sizes.push_back(current), b.total += current;
    return b;
}

// Pumps until the condition holds, without the harness's wait for the rest
// of the frame, so that the time of the first complete screen is exact.
bool waitExactly(PtySession& s, const std::function<bool()>& condition) {
    const auto end = Clock::now() + kWait;
    while (!condition()) {
        if (Clock::now() >= end) return false;
        s.pump(1ms);
    }
    return true;
}

// Bytes written in answer to keys, once the output has settled.
std::size_t bytesFor(PtySession& s, std::string_view keys, std::string_view shows, int row) {
    const std::size_t before = s.bytesReceived();
    s.send(keys);
    s.waitForRow(row, shows, kWait);
    s.pump(50ms);
    return s.bytesReceived() - before;
}

}  // namespace

int main() {
    Folder folder;
    std::printf(
        "Quendal terminal backend figures (probe program, pseudo-terminal 80 x 24, xterm-256color)\n\n");

    std::vector<double> starts;
    std::size_t firstScreenBytes = 0;
    for (int i = 0; i < kStarts; ++i) {
        const auto t0 = Clock::now();
        PtySession s(QUENDAL_PROBE, folder.path);
        if (!waitExactly(s, [&] { return s.rowText(22).find("Command:") != std::string::npos; })) {
            std::printf("the probe did not show its screen\n");
            return 1;
        }
        starts.push_back(seconds(Clock::now() - t0));
        firstScreenBytes = s.bytesReceived();
        s.send("QUIT\r");
        s.waitForExit(kWait);
    }
    std::sort(starts.begin(), starts.end());
    std::printf("start-up to the first complete screen: median %.1f ms, best %.1f ms (%d starts)\n",
                starts[kStarts / 2] * 1e3, starts.front() * 1e3, kStarts);
    std::printf("bytes of the first screen (set-up and every cell): %zu\n", firstScreenBytes);

#ifdef QUENDAL_TITLE
    {
        // The real title program: its banner ends with the credit line on row 22.
        const auto t0 = Clock::now();
        PtySession title(QUENDAL_TITLE, folder.path);
        if (waitExactly(title, [&] { return !title.rowText(22).empty(); })) {
            std::printf("title: start-up to the complete banner: %.1f ms\n",
                        seconds(Clock::now() - t0) * 1e3);
        }
    }
#endif

    PtySession s(QUENDAL_PROBE, folder.path);
    s.waitForRow(22, "Command:", kWait);
    s.pump(200ms);

    // The CPU figure is taken while this process sleeps, so that its own
    // reading of the terminal does not disturb the child's.
    const double cpu0 = cpuSeconds(s.pid());
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(kIdleTime);
    const double wall = seconds(Clock::now() - t0);
    const double cpu = cpuSeconds(s.pid()) - cpu0;
    s.pump(100ms);
    std::printf(
        "\nwaiting at a prompt for %.1f s: CPU used %.3f s = %.3f %% of one core (goal: below 0.5 %%)\n",
        wall, cpu, 100.0 * cpu / wall);

    const auto b0 = Clock::now();
    const Bursts idle = watchBursts(s, kBlinkWatch);
    const double watched = seconds(Clock::now() - b0);
    if (!idle.sizes.empty()) {
        const auto [least, most] = std::minmax_element(idle.sizes.begin(), idle.sizes.end());
        std::printf("blink toggles in %.1f s: %zu (%.1f blink cycles a second)\n", watched, idle.sizes.size(),
                    static_cast<double>(idle.sizes.size()) / 2.0 / watched);
        std::printf("bytes per blink toggle: %.1f on average, %zu to %zu (goal: at most 16)\n",
                    static_cast<double>(idle.total) / static_cast<double>(idle.sizes.size()), *least, *most);
    }

    s.send("PAGE");
    s.waitForRow(22, "PAGE", kWait);
    s.pump(100ms);
    const std::size_t toFramed = bytesFor(s, "\r", "Probe Page", 2);
    s.send("PAGE");
    s.waitForRow(22, "PAGE", kWait);
    s.pump(100ms);
    const std::size_t toGlyphs = bytesFor(s, "\r", "QUENDAL PROBE", 1);
    s.pump(100ms);
    const std::size_t repaint = bytesFor(s, "\x0c", "Command:", 22);
    std::printf("\npage change, glyph page -> framed page: %zu bytes\n", toFramed);
    std::printf("page change, framed page -> glyph page: %zu bytes\n", toGlyphs);
    std::printf("full repaint of the glyph page (Ctrl-L): %zu bytes\n", repaint);

    s.send("LOOKS\r");
    const auto looks0 = Clock::now();
    s.waitForRow(23, "LOOKS DONE", 60s);
    std::printf("\n2501 looks at the keyboard (title's key wait): %.2f s\n", seconds(Clock::now() - looks0));

    s.send("QUIT\r");
    s.waitForExit(kWait);
    return 0;
}
