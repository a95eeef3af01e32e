// exchange_bench: `quendal import-results --format betfair` of a day's price
// file of 5,000 runners (50 meetings of 10 races of 10 dogs), each run on a
// fresh copy of the ledger as recorded, against the sqlite3 shell's .import
// of the same file into a new database: the limit, since every row must be
// read and stored anyway. Once with every meeting of the day recorded, so
// every runner is stored and every bet settled, and once with one meeting
// recorded, as a bettor's day is. Best of five each.
//
//   exchange_bench QUENDAL   (sqlite3 is looked up in PATH)
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/run_program.h"
#include "bench/stopwatch.h"
#include "bench/table_row.h"
#include "betting/race_card.h"
#include "ledger/database.h"
#include "ledger/record.h"

namespace {

namespace fs = std::filesystem;
using quendal::bench::Clock;
using quendal::bench::msSince;

constexpr int kMeetings = 50, kRaces = 10, kDogs = 10, kPasses = 5;
constexpr int kFirstOff = 12 * 60, kMinutesBetweenRaces = 12;

std::string dogName(int race, int post) {
    return "Dog " + std::to_string(race) + "-" + std::to_string(post);
}

// The day's price file: every meeting's races, the winner of each drawn by its number.
std::string priceFile() {
    std::string csv =
        "EVENT_ID,MENU_HINT,EVENT_NAME,EVENT_DT,SELECTION_ID,SELECTION_NAME,WIN_LOSE,BSP,PPWAP,MORNINGWAP,"
        "PPMAX,PPMIN,IPMAX,IPMIN,MORNINGTRADEDVOL,PPTRADEDVOL,IPTRADEDVOL\n";
    char line[320];
    for (int m = 1; m <= kMeetings; ++m)
        for (int race = 1; race <= kRaces; ++race) {
            const int off = kFirstOff + race * kMinutesBetweenRaces;
            for (int post = 1; post <= kDogs; ++post) {
                std::snprintf(
                    line, sizeof line,
                    "%d,Track %d 3rd Jan,A5 480m,03-01-2027 %02d:%02d,%d,%d. %s,%d,%.2f,3.4,3.6,4,3,3,"
                    "1.01,25.5,800,90\n",
                    m * 100 + race, m, off / 60, off % 60, post, post, dogName(race, post).c_str(),
                    post == (m + race) % kDogs + 1 ? 1 : 0, 1.5 + (m * race * post) % 200 / 10.0);
                csv += line;
            }
        }
    return csv;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: exchange_bench QUENDAL\n");
        return 2;
    }
    const std::string quendal = argv[1];
    const fs::path folder =
        fs::temp_directory_path() / ("quendal-exchange-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::string problem;
    quendal::betting::Card card;
    card.meeting = "Benchmark Park";
    for (int race = 1; race <= kRaces; ++race)
        for (int post = 1; post <= kDogs; ++post)
            card.races[race].push_back({dogName(race, post), 100 - post, false});
    if (!quendal::betting::writeRaceCard(card, folder / "card", problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    // Every meeting of the day recorded, and one alone (a bettor's day).
    const fs::path everyMeeting = folder / "EVERY.DB", oneMeeting = folder / "ONE.DB";
    for (const auto& [ledger, meetings] : {std::pair{everyMeeting, kMeetings}, std::pair{oneMeeting, 1}}) {
        auto opened = quendal::ledger::Database::open(ledger, true);
        if (!std::holds_alternative<quendal::ledger::Database>(opened)) return 1;
        for (int m = 1; m <= meetings; ++m) {
            quendal::ledger::RecordRequest request;
            request.advice.raceFolder = folder / "card";
            request.date = "2027-01-03";
            request.track = "Track " + std::to_string(m);
            auto outcome =
                quendal::ledger::recordMeeting(std::get<quendal::ledger::Database>(opened), request);
            if (auto* fault = std::get_if<quendal::Fault>(&outcome)) {
                std::fprintf(stderr, "%s\n", quendal::describe(fault->refusal).c_str());
                return 1;
            }
        }
    }
    const fs::path prices = folder / "dwbfgreyhoundwin03012027.csv";
    std::ofstream(prices, std::ios::binary) << priceFile();

    double shellMs = 1e30;
    for (int pass = 0; pass < kPasses; ++pass) {
        const fs::path shell = folder / ("shell" + std::to_string(pass) + ".db");
        const auto start = Clock::now();
        if (!quendal::bench::runProgram(
                {"sqlite3", shell.string(), ".import --csv " + prices.string() + " prices"})) {
            std::fprintf(stderr, "the sqlite3 shell failed (is it installed?)\n");
            return 1;
        }
        shellMs = std::min(shellMs, msSince(start));
    }
    // Each run on a fresh copy of the ledger as recorded.
    const auto importMs = [&](const fs::path& recorded) -> double {
        double best = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            const fs::path ledger = folder / ("LEDGER" + std::to_string(pass) + ".DB");
            fs::remove(ledger);
            fs::copy_file(recorded, ledger);
            const auto start = Clock::now();
            if (!quendal::bench::runProgram({quendal, "import-results", "--format", "betfair",
                                             prices.string(), "--ledger", ledger.string()}))
                return NAN;
            best = std::min(best, msSince(start));
        }
        return best;
    };
    quendal::bench::printRow("import-results --format betfair: 5,000 runners, all recorded, ms",
                             importMs(everyMeeting), shellMs, "ratio at most 2 (limit: sqlite3 .import)");
    quendal::bench::printRow("import-results --format betfair: the same, 1 meeting recorded, ms",
                             importMs(oneMeeting), shellMs, "ratio at most 2 (limit: sqlite3 .import)");
    if (std::getenv("QUENDAL_BENCH_KEEP") == nullptr) fs::remove_all(folder);
    return 0;
}
