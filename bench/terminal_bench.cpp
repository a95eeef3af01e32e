// The terminal backend's rows of the benchmark table: wake-ups, CPU and
// system calls of a waiting program beside a minimal program drawing the
// same blink (bench/blink_limit.cpp), the end of a program whose terminal
// closes, and the bytes of page changes beside the bytes of the cells that
// changed. Programs run in pseudo-terminals of 80 x 24 (xterm-256color)
// through the harness of tests/pty; figures come from /proc/PID/status
// (voluntary context switches), /proc/PID/schedstat (CPU) and strace -c (system calls,
// when strace is installed).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/table_row.h"
#include "tests/pty/pty_harness.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using quendal::bench::printRow;
using quendal::pty::CellInfo;
using quendal::pty::PtySession;
namespace fs = std::filesystem;

constexpr auto kWait = 10s;
constexpr auto kCpuWatch = 30s;  // CPU is measured over at least 30 s
constexpr auto kWakeWatch = 5s;
constexpr auto kStraceWatch = 5s;
// readField's blink: 50 polls with the block, 60 with the character, 2.5 ms a poll.
constexpr double kTogglesPerSecond = 2.0 / 0.275;
const double kNone = std::nan("");

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double cpuSeconds(pid_t pid) {
    std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    return sched >> ns ? ns / 1e9 : kNone;
}

// Voluntary context switches: each time the process went to sleep and was
// woken again. (Involuntary ones are preemptions by other work on the
// machine, not wake-ups of the program.)
double wakeUps(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("voluntary_ctxt_switches:")) return std::stod(line.substr(line.find(':') + 1));
    }
    return kNone;
}

// Whether the process has ended (a zombie waiting to be reaped, or gone).
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto close = line.rfind(')');
    return close == std::string::npos || line.substr(close + 2, 1) == "Z";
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

// System calls the process makes in a while, counted by strace -c.
double systemCalls(pid_t pid, Clock::duration length, double& watched) {
    const fs::path out = fs::temp_directory_path() / ("quendal-strace-" + std::to_string(pid));
    const pid_t tracer = ::fork();
    if (tracer == 0) {
        const std::string target = std::to_string(pid);
        ::execlp("strace", "strace", "-q", "-c", "-o", out.c_str(), "-p", target.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(300ms);  // attached
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(length);
    watched = seconds(Clock::now() - t0);
    ::kill(tracer, SIGINT);
    int status = 0;
    ::waitpid(tracer, &status, 0);
    std::ifstream summary(out);
    double calls = kNone;
    for (std::string line; std::getline(summary, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (!w.empty() && w.back() == "total" && w.size() >= 4) calls = std::stod(w[3]);
    }
    std::error_code ignored;
    fs::remove(out, ignored);
    return calls;
}

using Screen = std::vector<CellInfo>;
Screen snapshot(const PtySession& s) {
    Screen cells;
    for (int r = 1; r <= s.rows(); ++r)
        for (int c = 1; c <= s.cols(); ++c) cells.push_back(s.cell(r, c));
    return cells;
}

// The UTF-8 bytes of the cells that differ between two screens.
double changedCellBytes(const Screen& before, const Screen& after) {
    double bytes = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const CellInfo& a = before[i];
        const CellInfo& b = after[i];
        if (a.text == b.text && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.blink == b.blink &&
            a.reverse == b.reverse && a.underline == b.underline)
            continue;
        bytes += b.text.empty() ? 1 : static_cast<double>(b.text.size());
    }
    return bytes;
}

// Bytes sent for a page change, over the bytes of the cells it changed.
double pageChange(PtySession& s, std::string_view keys, const std::function<bool()>& shown) {
    s.pump(100ms);
    const Screen before = snapshot(s);
    const std::size_t bytes0 = s.bytesReceived();
    s.send(keys);
    if (!s.waitUntil(shown, kWait)) return kNone;
    s.pump(50ms);
    return static_cast<double>(s.bytesReceived() - bytes0) / changedCellBytes(before, snapshot(s));
}

bool started(PtySession& s) {
    return s.waitForRow(22, "Command:", kWait);
}

void waitingRows(const Folder& folder) {
    PtySession ours(QUENDAL_PROBE, folder.path);
    PtySession limit(QUENDAL_BLINK_LIMIT, folder.path);
    if (!started(ours) || !started(limit)) {
        std::printf("the probe or the limit program did not start\n");
        return;
    }
    ours.pump(300ms);
    limit.pump(300ms);

    // Both watched at once, while this process sleeps.
    const double cpu0[] = {cpuSeconds(ours.pid()), cpuSeconds(limit.pid())};
    const double cs0[] = {wakeUps(ours.pid()), wakeUps(limit.pid())};
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(kCpuWatch);
    const double wall = seconds(Clock::now() - t0);
    const double cpu[] = {cpuSeconds(ours.pid()) - cpu0[0], cpuSeconds(limit.pid()) - cpu0[1]};
    const double cs[] = {wakeUps(ours.pid()) - cs0[0], wakeUps(limit.pid()) - cs0[1]};
    ours.pump(50ms);
    limit.pump(50ms);
    const double wakes = cs[0] / wall, limitWakes = cs[1] / wall;
    printRow("wake-ups per second at a blinking prompt", wakes, limitWakes, "ratio at most 1.1");
    printRow("  the same per blink toggle", wakes / kTogglesPerSecond, limitWakes / kTogglesPerSecond,
             "at most 1.1");
    printRow("CPU at a blinking prompt, % of a core over " + quendal::bench::number(wall, 0) + " s",
             100 * cpu[0] / wall, 100 * cpu[1] / wall, "ratio at most 1.5", 3);

    double watched = 0, limitWatched = 0;
    const double calls = systemCalls(ours.pid(), kStraceWatch, watched);
    const double limitCalls = systemCalls(limit.pid(), kStraceWatch, limitWatched);
    printRow("system calls per blink toggle (strace -c)", calls / (watched * kTogglesPerSecond),
             limitCalls / (limitWatched * kTogglesPerSecond), "at most 3");

    // A prompt where nothing blinks, as the disk prompts.
    ours.send("WAIT\r");
    if (ours.waitForRow(23, "WAITING FOR A KEY", kWait)) {
        ours.pump(200ms);
        const double c0 = wakeUps(ours.pid());
        const auto w0 = Clock::now();
        std::this_thread::sleep_for(kWakeWatch);
        printRow("wake-ups per second at a prompt that does not blink",
                 (wakeUps(ours.pid()) - c0) / seconds(Clock::now() - w0), 0, "0");
    }
    ours.send(" ");
    ours.waitForRow(23, "WAITED", kWait);

    // Page changes of the probe: a glyph page and a framed page.
    ours.send("PAGE");
    ours.waitForRow(22, "PAGE", kWait);
    const double toFramed =
        pageChange(ours, "\r", [&] { return ours.rowText(2).find("Probe Page") != std::string::npos; });
    ours.send("PAGE");
    ours.waitForRow(22, "PAGE", kWait);
    const double toGlyphs =
        pageChange(ours, "\r", [&] { return ours.rowText(1).find("QUENDAL PROBE") != std::string::npos; });
    printRow("page change, probe glyph page -> framed page (bytes/changed)", toFramed, 1, "at most 1.3");
    printRow("page change, probe framed page -> glyph page (bytes/changed)", toGlyphs, 1, "at most 1.3");
    ours.send("QUIT\r");
    ours.waitForExit(kWait);
    limit.send("q");
    limit.waitForExit(kWait);
}

// A program without a controlling terminal whose terminal closes.
void closedTerminalRow(const Folder& folder) {
    PtySession s(QUENDAL_PROBE, folder.path, 80, 24, {}, false);
    if (!started(s)) return;
    s.pump(200ms);
    const auto t0 = Clock::now();
    s.closeTerminal();
    const auto end = t0 + kWait;
    while (!ended(s.pid()) && Clock::now() < end) std::this_thread::sleep_for(100us);
    printRow("ms until a program ends once its terminal closes (no ctty)",
             ended(s.pid()) ? seconds(Clock::now() - t0) * 1e3 : kNone, kNone, "ends at once");
    s.waitForExit(kWait);
}

#ifdef QUENDAL_BETTING
// Report page to report page in the real betting program on the demo disk.
void bettingPageRows(const Folder& folder) {
    const fs::path disk = folder.path / "betting";
    fs::create_directories(disk);
    for (const auto& entry : fs::directory_iterator(fs::path(QUENDAL_DEMO_DIR) / "betting"))
        fs::copy_file(entry.path(), disk / entry.path().filename());
    fs::copy_file(fs::path(QUENDAL_DEMO_DIR) / "CONFIG.FIL", disk / "CONFIG.FIL");
    fs::copy_file(fs::path(QUENDAL_IMAGE_DIR) / "S004.SCN", disk / "S004.SCN");
    fs::create_symlink(QUENDAL_MENU, disk / "MENU.EXE");
    PtySession s(QUENDAL_BETTING, disk);
    auto waitFor = [&](std::string_view text) { return s.waitForText(text, kWait); };
    if (!waitFor("Continue?")) return;
    s.send("y");
    if (!waitFor("Do you wish to continue?")) return;
    s.send("y");
    if (!waitFor("analysis for race # 1")) return;
    s.send("ACE\r");
    for (int race = 2; race <= 10; ++race) {
        if (!waitFor("analysis for race # " + std::to_string(race))) return;
        s.send("\r");
    }
    if (!waitFor("Results options")) return;
    s.send("1\r");
    auto page = [&](std::string_view title) {
        return [&s, title] {
            return s.rowText(7).find(title) != std::string::npos &&
                   s.rowText(22).find("[P]RINT, [C]ONTINUE:") != std::string::npos;
        };
    };
    if (!s.waitUntil(page("WIN, PLACE, SHOW"), kWait)) return;
    const double toExacta = pageChange(s, "c", page("EXACTA"));
    const double toTrifecta = pageChange(s, "c", page("TRIFECTA"));
    printRow("page change, betting report WIN/PLACE/SHOW -> EXACTA", toExacta, 1, "at most 1.3");
    printRow("page change, betting report EXACTA -> TRIFECTA", toTrifecta, 1, "at most 1.3");
}
#endif

}  // namespace

// With "pages", only the page-change rows.
int main(int argc, char** argv) {
    Folder folder;
    const bool pagesOnly = argc > 1 && std::string(argv[1]) == "pages";
    if (!pagesOnly) {
        waitingRows(folder);
        closedTerminalRow(folder);
    }
#ifdef QUENDAL_BETTING
    bettingPageRows(folder);
#endif
    return 0;
}
