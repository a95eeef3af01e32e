// A whole betting run, headless: 15 races of 16 dogs, every analysis each
// race allows, results on the printer only. Times the run with the printer
// captured in memory (the computation alone) and with the real printer
// writing PRINTER.TXT, and prints both as a row of the benchmark table.
//
//   betting_bench                 the timing row
//   betting_bench --one-run file  one run printing to PRINTER.TXT, then the
//   betting_bench --one-run memory  number of printed lines (bench/run.sh
//                                 counts the system calls of each under strace)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/table_row.h"
#include "betting/betting_program.h"
#include "platform/headless_machine.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRaces = 15;
constexpr int kDogs = 16;
constexpr int kTimedRuns = 20;

struct Folder {
    Folder() {
        path = fs::temp_directory_path() / ("quendal-betting-bench-" + std::to_string(getpid()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Race files whose scores spread the dogs so that every analysis has bets
// to give, and a configuration that needs no disk swaps.
void layOutRaces(const fs::path& folder) {
    write(folder / "CONFIG.FIL", "C:\r\nC:\r\nC:\r\n");
    write(folder / "MENU.EXE", "menu");
    write(folder / "BET000.DAT", "\"Benchmark Park, every race\"\r\n");
    for (int race = 1; race <= kRaces; ++race) {
        std::string text = std::to_string(kDogs) + "\r\n";
        for (int dog = 1; dog <= kDogs; ++dog) {
            const int score = 40 + ((dog * 37 + race * 11) % 61) + (dog == race % kDogs + 1 ? 25 : 0);
            text += "\"Dog " + std::to_string(race) + "-" + std::to_string(dog) + " of the benchmark\"," +
                    std::to_string(score) + "\r\n";
        }
        char name[16];
        std::snprintf(name, sizeof name, "BET%03d.DAT", race);
        write(folder / name, text);
    }
}

// Every analysis a race allows: Pic Six needs five races after it, the
// Daily Double one.
std::string keyScript() {
    std::string keys = "YY";
    for (int race = 1; race <= kRaces; ++race) {
        keys += race <= kRaces - 5 ? "ABCDEF" : race < kRaces ? "ABCDE" : "ACDE";
        keys += "{ENTER}";
    }
    return keys + "2{ENTER}N";
}

// One run; the number of printed lines (0 when the run went astray).
std::size_t runOnce(const fs::path& folder, bool printerFile) {
    std::error_code ignored;
    fs::remove(folder / "PRINTER.TXT", ignored);
    quendal::HeadlessMachine machine(folder, keyScript());
    if (printerFile) machine.usePrinterFile();
    try {
        quendal::betting::bettingMain(machine);
    } catch (const quendal::RunEnds&) {
    }
    machine.endPrinting();
    // A run that did not reach MENU lost its way in the dialogue.
    return machine.handedOverTo().ends_with("MENU") ? machine.printed().size() : 0;
}

double bestMs(const fs::path& folder, bool printerFile) {
    double best = 1e30;
    for (int i = 0; i < kTimedRuns; ++i) {
        const auto t0 = Clock::now();
        runOnce(folder, printerFile);
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    Folder folder;
    layOutRaces(folder.path);
    if (argc == 3 && std::strcmp(argv[1], "--one-run") == 0) {
        std::printf("%zu\n", runOnce(folder.path, std::strcmp(argv[2], "file") == 0));
        return 0;
    }
    const std::size_t lines = runOnce(folder.path, true);
    if (lines == 0) {
        std::printf("the betting run printed nothing: the key script no longer fits the program\n");
        return 1;
    }
    const double computation = bestMs(folder.path, false);
    const double withPrinter = bestMs(folder.path, true);
    quendal::bench::printRow("whole 15-race betting run with PRINTER.TXT, ms (" + std::to_string(lines) +
                                 " lines; limit: computation alone)",
                             withPrinter, computation, "-", 3);
    return 0;
}
