// The ledger over a season: 1,000 meetings of 12 races of 8 dogs, every
// analysis each race allows, recorded and settled. Prints rows of the
// benchmark table:
//   - the season's 1,000 import-results runs (each a process of the real
//     command) beside 1,000 runs of the sqlite3 shell importing the same two
//     files into tables: the shell is the limit;
//   - `quendal ledger --by kind` on the season (best of 5), and `--by dog`,
//     which reads every ticket and its dog, beside it;
//   - `quendal record` of a 15-race card of 16 dogs (best of 10).
//
//   ledger_bench QUENDAL [MEETINGS [FOLDER]]   (sqlite3 is looked up in PATH;
//   FOLDER, which must be new, keeps the season's files and ledgers)
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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
using quendal::bench::printRow;
using quendal::bench::runProgram;

constexpr int kRaces = 12;
constexpr int kDogs = 8;
constexpr int kCards = 10;  // the season's meetings cycle through this many cards

// The season's folder: a temporary one, or one given to keep.
struct Folder {
    explicit Folder(const char* kept) : keep(kept != nullptr) {
        path = kept ? fs::path(kept)
                    : fs::temp_directory_path() / ("quendal-ledger-bench-" + std::to_string(getpid()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        if (!keep) fs::remove_all(path, ignored);
    }
    fs::path path;
    bool keep;
};

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string dateOf(int meeting) {
    // 1,000 meetings over about three years: day 1 to 28 of each month.
    const int month = meeting / 28, day = meeting % 28 + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", 2025 + month / 12, month % 12 + 1, day);
    return text;
}

quendal::betting::Card cardOf(int seed, int races, int dogs) {
    std::mt19937 random(static_cast<unsigned>(seed));
    quendal::betting::Card card;
    card.meeting = "Benchmark Park";
    for (int race = 1; race <= races; ++race)
        for (int dog = 1; dog <= dogs; ++dog)
            card.races[race].push_back({"Dog " + std::to_string(race) + "-" + std::to_string(dog),
                                        static_cast<int>(60 + random() % 60), false});
    return card;
}

// A finishing order per race, odds, and a dividend for every pool.
void writeResults(const fs::path& results, const fs::path& dividends, int meeting) {
    std::mt19937 random(static_cast<unsigned>(1000 + meeting));
    std::vector<std::vector<int>> order(kRaces + 1);
    std::string r = "race,post,finish,odds\n", d = "race,pool,combination,dividend\n";
    for (int race = 1; race <= kRaces; ++race) {
        std::vector<int> posts(kDogs);
        for (int i = 0; i < kDogs; ++i) posts[static_cast<std::size_t>(i)] = i + 1;
        std::shuffle(posts.begin(), posts.end(), random);
        order[static_cast<std::size_t>(race)] = posts;
        for (int place = 1; place <= kDogs; ++place)
            r += std::to_string(race) + "," + std::to_string(posts[static_cast<std::size_t>(place - 1)]) +
                 "," + std::to_string(place) + "," + std::to_string(2 + random() % 12) + "/2\n";
        const auto post = [&](int place) {
            return std::to_string(posts[static_cast<std::size_t>(place - 1)]);
        };
        const auto money = [&](int low) {
            return std::to_string(low + static_cast<int>(random() % 400)) + ".40";
        };
        const std::string at = std::to_string(race) + ",";
        d += at + "win," + post(1) + "," + money(2) + "\n";
        for (int p = 1; p <= 2; ++p) d += at + "place," + post(p) + "," + money(2) + "\n";
        for (int p = 1; p <= 3; ++p) d += at + "show," + post(p) + "," + money(2) + "\n";
        d += at + "exacta," + post(1) + "-" + post(2) + "," + money(10) + "\n";
        d += at + "quinella," + post(1) + "-" + post(2) + "," + money(8) + "\n";
        d += at + "trifecta," + post(1) + "-" + post(2) + "-" + post(3) + "," + money(40) + "\n";
    }
    for (int race = 1; race < kRaces; ++race)
        d += std::to_string(race) + ",daily-double," +
             std::to_string(order[static_cast<std::size_t>(race)][0]) + "-" +
             std::to_string(order[static_cast<std::size_t>(race + 1)][0]) + ",35.20\n";
    for (int race = 1; race + 5 <= kRaces; ++race) {
        std::string legs;
        for (int leg = 0; leg < 6; ++leg)
            legs += (leg ? "-" : "") + std::to_string(order[static_cast<std::size_t>(race + leg)][0]);
        d += std::to_string(race) + ",pic-six," + legs + ",4012.80\n";
    }
    write(results, r);
    write(dividends, d);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ledger_bench QUENDAL [MEETINGS [FOLDER]]\n");
        return 2;
    }
    const std::string quendal = argv[1];
    const int meetings = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    Folder folder(argc > 3 ? argv[3] : nullptr);
    const fs::path ledger = folder.path / "LEDGER.DB", files = folder.path / "results";
    fs::create_directories(files);
    std::string problem;

    // The season recorded in one process through the library.
    std::vector<fs::path> cards;
    for (int c = 0; c < kCards; ++c) {
        cards.push_back(folder.path / ("card" + std::to_string(c)));
        if (!quendal::betting::writeRaceCard(cardOf(c, kRaces, kDogs), cards.back(), problem)) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
    }
    auto opened = quendal::ledger::Database::open(ledger, true);
    if (!std::holds_alternative<quendal::ledger::Database>(opened)) return 1;
    auto& db = std::get<quendal::ledger::Database>(opened);
    long tickets = 0;
    const auto recording = Clock::now();
    for (int m = 0; m < meetings; ++m) {
        quendal::ledger::RecordRequest request;
        request.advice.raceFolder = cards[static_cast<std::size_t>(m % kCards)];
        request.date = dateOf(m);
        request.track = "Benchmark Park";
        auto outcome = quendal::ledger::recordMeeting(db, request);
        if (auto* fault = std::get_if<quendal::Fault>(&outcome)) {
            std::fprintf(stderr, "%s\n", quendal::describe(fault->refusal).c_str());
            return 1;
        }
        tickets += std::get<quendal::ledger::RecordOutcome>(outcome).tickets;
        writeResults(files / ("r" + std::to_string(m) + ".csv"), files / ("d" + std::to_string(m) + ".csv"),
                     m);
    }
    const double recordMs = msSince(recording);

    // import-results, one process per meeting, against the sqlite3 shell's .import of the same files.
    const fs::path shellDb = folder.path / "shell.db";
    const auto file = [&](char kind, int m) {
        return (files / (kind + std::to_string(m) + ".csv")).string();
    };
    double importMs = 0, shellMs = 0;
    for (int m = 0; m < meetings; ++m) {
        auto start = Clock::now();
        if (!runProgram({quendal, "import-results", file('r', m), "--dividends", file('d', m), "--ledger",
                         ledger.string(), "--date", dateOf(m), "--track", "Benchmark Park", "--base", "2"})) {
            std::fprintf(stderr, "import-results failed for meeting %d\n", m);
            return 1;
        }
        importMs += msSince(start);
        start = Clock::now();
        if (!runProgram({"sqlite3", shellDb.string(), ".import --csv " + file('r', m) + " results",
                         ".import --csv " + file('d', m) + " dividends"})) {
            std::fprintf(stderr, "the sqlite3 shell failed (is it installed?)\n");
            return 1;
        }
        shellMs += msSince(start);
    }
    const std::string season =
        std::to_string(meetings) + " meetings, " + std::to_string(tickets) + " tickets";
    printRow("ledger: season recorded in-process, ms per meeting (" + season + ")", recordMs / meetings, NAN,
             "-");
    printRow("ledger: import-results, ms per run (limit: sqlite3 .import)", importMs / meetings,
             shellMs / meetings, "ratio at most 2");

    // The figures by a grouping, best of 5.
    const auto figuresMs = [&](const char* by) -> double {
        double best = 1e30;
        for (int i = 0; i < 5; ++i) {
            const auto start = Clock::now();
            if (!runProgram({quendal, "ledger", "--by", by, "--ledger", ledger.string()})) return NAN;
            best = std::min(best, msSince(start));
        }
        return best;
    };
    const double byKind = figuresMs("kind");
    if (std::isnan(byKind)) return 1;
    printRow("ledger: `ledger --by kind` on the season, ms", byKind, 100, "under 100 ms (limit: the goal)");
    // By dog every ticket is read with its dog, against the bets alone.
    const double byDog = figuresMs("dog");
    if (std::isnan(byDog)) return 1;
    printRow("ledger: `ledger --by dog` on the season, ms (limit: --by kind)", byDog, byKind, "under 200 ms");

    // record of the largest card, replaced in place after the first run.
    const fs::path big = folder.path / "big";
    if (!quendal::betting::writeRaceCard(
            cardOf(99, quendal::betting::kLastRace, quendal::betting::kMostPosts), big, problem))
        return 1;
    const fs::path bigLedger = folder.path / "BIG.DB";
    double record = 1e30;
    for (int i = 0; i < 10; ++i) {
        std::vector<std::string> args{quendal,    "record",           "--from", big.string(),
                                      "--ledger", bigLedger.string(), "--date", "2027-01-08",
                                      "--track",  "Benchmark Park"};
        if (i > 0) args.push_back("--force");
        const auto start = Clock::now();
        if (!runProgram(args)) return 1;
        record = std::min(record, msSince(start));
    }
    printRow("ledger: `record` of a 15-race card of 16 dogs, ms", record, 20,
             "under 20 ms (limit: the goal)");
    return 0;
}
