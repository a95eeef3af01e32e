// backtest_bench: the replay of a generated season (1,000 meetings of 12
// races of 8 dogs with 10 runs each, results and every pool's dividends)
// with 10 factor files and every analysis, on one core and on every core,
// against what the replay cannot do without (the limit: every form read and
// rated once, every card scored with each factor file, every ticket
// settled). Prints, in ms:
//   backtest one core ms: <x>
//   backtest all cores ms: <y>
//   cores: <n>
//   handicap and settlement ms: <z>
// `--meetings N` replays fewer. The track database is the demo disk's.
//
// `--peak-memory QUENDAL` instead runs `QUENDAL backtest` on the season and
// on a season of its largest meeting alone, and prints their peak resident
// memory (the child's ru_maxrss):
//   backtest season peak MB: <a>
//   backtest largest meeting peak MB: <b>
// `--walk-forward QUENDAL` instead times the whole command on every core,
// `QUENDAL backtest SEASON --factors 1 --analyses A --walk-forward` (refitted
// every 10 meetings, results.csv giving every runner's odds), against the
// same command without the walk-forward:
//   walk-forward command ms: <c>
//   backtest command ms: <d>
// With `--keep` the generated folders are left and named. `--write-season
// FOLDER` (after `--meetings N`, when given) only writes FOLDER/season and
// its data folder FOLDER/data, for bench/run.sh to run the command on.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backtest/card_advice.h"
#include "backtest/replay.h"
#include "backtest/thread_pool.h"
#include "bench/stopwatch.h"
#include "common/whole_file.h"
#include "factors/readable_factors.h"
#include "ledger/settlement.h"
#include "tracks/track_database.h"

namespace {

using namespace quendal;
using quendal::bench::Clock;
using quendal::bench::msSince;

// Some of these are tied to figures written out below: the finishing places and field size in
// generateForm assume 8 dogs, the pic six needs at least 6 races, and the run dates use the run
// number as the day of the month.
constexpr int kRaces = 12, kDogs = 8, kRuns = 10, kFactorFiles = 10;

// Gives one row per past run, 12 * 8 * 10 = 960 after the heading. The generator is passed by
// reference, so each meeting carries on the random sequence and gets a different form.
std::string generateForm(std::mt19937& random) {
    static const char* kDistances[] = {"5/16", "3/8", "7/16"};
    static const char* kGrades[] = {"A", "B", "C", "D"};
    static const char* kKennels[] = {"RBK", "OLS", "HAL", "MYS", "DUN", "KRB"};
    std::uniform_int_distribution<int> pick(0, 1000), place(1, 8);
    std::uniform_real_distribution<double> seconds(0, 1.5);
    std::string csv =
        "race,post,dog,track,distance,grade,kennel,wildcard,run_date,run_track,run_distance,run_grade,"
        "run_post,run_finish,run_field,run_time,run_split,run_first_call,run_margin\n";
    char line[320];
    for (int race = 1; race <= kRaces; ++race) {
        for (int post = 1; post <= kDogs; ++post) {
            // Kennel and wildcard are drawn once per dog, outside the loop over runs, so that all
            // ten rows of a dog agree on them.
            const char* kennel = kKennels[pick(random) % 6];
            const int wild = pick(random) % 101;
            for (int run = 0; run < kRuns; ++run) {
                const int d = pick(random) % 3, finish = place(random), call = place(random);
                // The base time follows the distance drawn for this run, in the order of
                // kDistances, so longer runs get longer times. Up to 1.5 is added to it below.
                const double base = d == 0 ? 30.4 : d == 1 ? 37.2 : 44.0;
                // The race's own distance and grade come from its number, so all its dogs share
                // them, while each run draws its own. Run 0 is dated 2025-01-01 and run 9
                // 2025-10-10, so a dog has no two runs on one date. A winner's margin is 0.
                std::snprintf(
                    line, sizeof line,
                    "%d,%d,Dog %d-%d,WON,%s,%s,%s,%d,2025-%02d-%02d,WON,%s,%s,%d,%d,8,%.2f,%.2f,%d,%.2f\n",
                    race, post, race, post, kDistances[race % 3], kGrades[race % 4], kennel, wild,
                    1 + run % 12, 1 + run, kDistances[d], kGrades[pick(random) % 4], post, finish,
                    base + seconds(random), 5.3 + seconds(random) / 3, call,
                    finish == 1 ? 0.0 : seconds(random) * 6);
                csv += line;
            }
        }
    }
    return csv;
}

// Results and the dividends of every pool for one meeting; with `odds`, each runner's final odds too.
void generateResults(std::mt19937& random, std::string& results, std::string& dividends, bool odds = false) {
    std::uniform_int_distribution<int> money(250, 4000);
    auto amount = [&](int scale) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", money(random) * scale / 100.0);
        return std::string(text);
    };
    std::uniform_real_distribution<double> price(1.5, 30);
    results = odds ? "race,post,finish,odds\n" : "race,post,finish\n";
    dividends = "race,pool,combination,dividend\n";
    std::vector<std::vector<int>> orders;
    for (int race = 1; race <= kRaces; ++race) {
        std::vector<int> order(kDogs);
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), random);
        orders.push_back(order);
        for (int place = 0; place < kDogs; ++place) {
            results +=
                std::to_string(race) + "," + std::to_string(order[place]) + "," + std::to_string(place + 1);
            if (odds) {
                char text[32];
                std::snprintf(text, sizeof text, ",%.2f", price(random));
                results += text;
            }
            results += "\n";
        }
        const std::string r = std::to_string(race) + ",";
        const auto post = [&](int place) { return std::to_string(order[place]); };
        dividends += r + "win," + post(0) + "," + amount(1) + "\n";
        for (int p = 0; p < 2; ++p) dividends += r + "place," + post(p) + "," + amount(1) + "\n";
        for (int p = 0; p < 3; ++p) dividends += r + "show," + post(p) + "," + amount(1) + "\n";
        dividends += r + "exacta," + post(0) + "-" + post(1) + "," + amount(5) + "\n";
        dividends += r + "quinella," + std::to_string(std::min(order[0], order[1])) + "-" +
                     std::to_string(std::max(order[0], order[1])) + "," + amount(3) + "\n";
        dividends += r + "trifecta," + post(0) + "-" + post(1) + "-" + post(2) + "," + amount(20) + "\n";
    }
    for (int race = 1; race < kRaces; ++race)
        dividends += std::to_string(race) + ",daily-double," + std::to_string(orders[race - 1][0]) + "-" +
                     std::to_string(orders[race][0]) + "," + amount(8) + "\n";
    std::string legs;
    for (int race = 1; race <= 6; ++race) legs += (race > 1 ? "-" : "") + std::to_string(orders[race - 1][0]);
    dividends += "1,pic-six," + legs + "," + amount(500) + "\n";
}

std::vector<backtest::NamedFactorFile> factorFiles() {
    // A generator of its own, apart from the season's, so the factor files stay the same however
    // many meetings are replayed.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-200, 2000);
    std::vector<backtest::NamedFactorFile> files;
    for (int f = 0; f < kFactorFiles; ++f) {
        backtest::NamedFactorFile file;
        file.name = "FILE " + std::to_string(f + 1);
        file.file.name = file.name;
        // The first file gives every factor an even 1000, which is 100.0 in tenths of a point. The
        // others draw from -20.0 to 200.0, so the files rank the dogs differently.
        for (auto& v : file.file.values) v = static_cast<std::int16_t>(f == 0 ? 1000 : value(random));
        files.push_back(file);
    }
    return files;
}

namespace fs = std::filesystem;

// Writes the generated season's meeting folders into `folder`.
void writeSeason(const fs::path& folder, int meetings, bool odds = false) {
    std::mt19937 random(2027);
    for (int m = 0; m < meetings; ++m) {
        char name[64];
        std::snprintf(name, sizeof name, "%04d-%02d-%02d Track %d", 2027 + m / 336, 1 + m / 28 % 12,
                      1 + m % 28, m % 3);
        const fs::path meeting = folder / name;
        fs::create_directories(meeting);
        std::ofstream(meeting / "form.csv", std::ios::binary) << generateForm(random);
        std::string results, dividends;
        generateResults(random, results, dividends, odds);
        std::ofstream(meeting / "results.csv", std::ios::binary) << results;
        std::ofstream(meeting / "dividends.csv", std::ios::binary) << dividends;
        // The dividends are quoted for a stake of 2, as the ledger's default has it.
        std::ofstream(meeting / "meeting.csv", std::ios::binary)
            << "date,track,base\n"
            << std::string(name, 10) << "," << std::string(name + 11) << ",2\n";
    }
}

// Runs `quendal backtest SEASON --data DATA --format json` and the extra
// arguments, its output thrown away; its resource usage, none when it fails.
std::optional<rusage> runBacktest(const std::string& quendal, const fs::path& season, const fs::path& data,
                                  const std::vector<std::string>& extra = {}) {
    std::vector<std::string> arguments = {quendal,       "backtest", season.string(), "--data",
                                          data.string(), "--format", "json"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int sink = ::open("/dev/null", O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        dup2(sink, STDERR_FILENO);
        execv(quendal.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return usage;
}

// The peak resident memory, in MB, of `quendal backtest SEASON --data DATA --format json`.
double peakMegabytes(const std::string& quendal, const fs::path& season, const fs::path& data) {
    const auto usage = runBacktest(quendal, season, data);
    if (!usage) return std::nan("");
    constexpr double kKilobytesPerMegabyte = 1024.0;
    return static_cast<double>(usage->ru_maxrss) / kKilobytesPerMegabyte;
}

// A data folder of the demo disk's TRACK.REC and CONFIG.FIL and the bench's factor files.
void writeDataFolder(const fs::path& data) {
    fs::create_directories(data);
    for (const char* name : {"TRACK.REC", "CONFIG.FIL"})
        fs::copy_file(fs::path(QUENDAL_DEMO_DISK) / name, data / name);
    std::vector<factors::FactorFile> files;
    for (const auto& named : factorFiles()) files.push_back(named.file);
    const std::vector<std::uint8_t> factorVal = factors::buildFactorVal(files);
    std::ofstream(data / "FACTOR.VAL", std::ios::binary)
        .write(reinterpret_cast<const char*>(factorVal.data()),
               static_cast<std::streamsize>(factorVal.size()));
}

// The whole command with and without the walk-forward, on every core.
int walkForwardCommand(const std::string& quendal, const fs::path& folder, int meetings, bool keep) {
    const fs::path season = folder / "season", data = folder / "data";
    writeSeason(season, meetings, true);
    writeDataFolder(data);
    const std::vector<std::string> plain = {"--factors", "1", "--analyses", "A"};
    std::vector<std::string> walk = plain;
    walk.insert(walk.end(), {"--walk-forward", "--refit-every", "10"});
    const auto timed = [&](const std::vector<std::string>& extra) {
        const auto start = Clock::now();
        return runBacktest(quendal, season, data, extra) ? msSince(start) : std::nan("");
    };
    const double walked = timed(walk), replayed = timed(plain);
    std::printf("walk-forward command ms: %.0f\nbacktest command ms: %.0f\ncores: %u\n", walked, replayed,
                backtest::threadCount(0));
    if (keep)
        std::printf("kept: %s\n", folder.c_str());
    else
        fs::remove_all(folder);
    return std::isnan(walked) || std::isnan(replayed) ? 1 : 0;
}

// The season and a season of its largest meeting alone, with a data folder
// of the demo disk's TRACK.REC and the bench's factor files; their peaks.
int peakMemory(const std::string& quendal, const fs::path& folder, int meetings, bool keep) {
    const fs::path season = folder / "season", single = folder / "largest", data = folder / "data";
    writeSeason(season, meetings);
    fs::path largest;
    std::uintmax_t most = 0;
    for (const auto& meeting : fs::directory_iterator(season)) {
        std::uintmax_t bytes = 0;
        for (const auto& file : fs::directory_iterator(meeting.path())) bytes += file.file_size();
        if (bytes > most) most = bytes, largest = meeting.path();
    }
    fs::create_directories(single);
    fs::copy(largest, single / largest.filename());
    writeDataFolder(data);
    const double all = peakMegabytes(quendal, season, data);
    const double one = peakMegabytes(quendal, single, data);
    std::printf("backtest season peak MB: %.1f\nbacktest largest meeting peak MB: %.1f\nmeetings: %d\n", all,
                one, meetings);
    if (keep)
        std::printf("kept: %s\n", folder.c_str());
    else
        fs::remove_all(folder);
    return std::isnan(all) || std::isnan(one) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    int meetings = 1000;
    std::string quendal, walkForward;
    bool keep = false;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--meetings" && a + 1 < argc) meetings = std::max(1, std::atoi(argv[++a]));
        if (arg == "--peak-memory" && a + 1 < argc) quendal = argv[++a];
        if (arg == "--walk-forward" && a + 1 < argc) walkForward = argv[++a];
        if (arg == "--keep") keep = true;
        if (arg == "--write-season" && a + 1 < argc) {
            // For bench/run.sh's own runs of the command: the season and its data folder, kept.
            const fs::path folder = argv[++a];
            writeSeason(folder / "season", meetings);
            writeDataFolder(folder / "data");
            return 0;
        }
    }
    std::string pattern = (fs::temp_directory_path() / "backtest-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("backtest_bench: mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    if (!quendal.empty()) return peakMemory(quendal, folder, meetings, keep);
    if (!walkForward.empty()) return walkForwardCommand(walkForward, folder, meetings, keep);
    writeSeason(folder, meetings);
    tracks::TrackFile trackFile(std::filesystem::path(QUENDAL_DEMO_DISK) / "TRACK.REC");
    const handicap::TrackTable tracks =
        handicap::TrackTable::fromBytes(trackFile.readRange(0, tracks::kTrackFileBytes).value_or(""));
    const auto files = factorFiles();
    auto season = backtest::readSeason(folder);
    if (auto* refusal = std::get_if<Refusal>(&season)) {
        std::fprintf(stderr, "backtest_bench: %s\n", describe(*refusal).c_str());
        return 1;
    }

    auto backtestMs = [&](unsigned threads) {
        backtest::ReplayOptions options;
        options.threads = threads;
        const auto start = Clock::now();
        auto prepared = backtest::prepareSeason(std::get<backtest::Season>(season), tracks, threads);
        if (auto* refusal = std::get_if<Refusal>(&prepared)) {
            std::fprintf(stderr, "backtest_bench: %s\n", describe(*refusal).c_str());
            std::exit(1);
        }
        const auto replayed = backtest::replaySeason(
            std::get<std::vector<backtest::PreparedMeeting>>(prepared), files, options);
        if (replayed.size() != files.size()) std::exit(1);
        return msSince(start);
    };
    const unsigned cores = backtest::threadCount(0);
    const double all = backtestMs(cores);
    const double one = backtestMs(1);

    // The limit: each form read and rated once, each card scored with each
    // factor file, and the same bets settled, on one core (the advice made
    // beforehand, untimed).
    const auto prepared = std::get<std::vector<backtest::PreparedMeeting>>(
        backtest::prepareSeason(std::get<backtest::Season>(season), tracks, cores));
    std::vector<std::vector<std::vector<ledger::RecordedBet>>> bets(prepared.size());
    for (std::size_t m = 0; m < prepared.size(); ++m)
        for (const auto& file : files) {
            std::vector<ledger::RecordedBet> recorded;
            for (const auto& race :
                 backtest::adviceOfCard(backtest::rescoredCard(prepared[m], file.file.values), ""))
                for (const auto& analysis : race.analyses)
                    for (const auto& bet : analysis.decision.bets)
                        recorded.push_back(ledger::recordBet(bet, race.race, analysis.decision.letter, 100));
            bets[m].push_back(std::move(recorded));
        }
    const auto start = Clock::now();
    std::size_t settled = 0;
    for (std::size_t m = 0; m < prepared.size(); ++m) {
        const WholeFile whole = readWholeFile(prepared[m].meeting.form, backtest::kLargestMeetingFile);
        auto form = handicap::readForm(*whole.bytes, prepared[m].meeting.form.string());
        auto rated = handicap::handicapCard(std::get<handicap::Form>(form), tracks, files.front().file,
                                            prepared[m].history, prepared[m].settings);
        settled += std::get<handicap::HandicapResult>(rated).card.races.size();
        for (std::size_t f = 0; f < files.size(); ++f) {
            settled += backtest::rescoredCard(prepared[m], files[f].file.values).races.size();
            settled += ledger::settleMeeting(bets[m][f], prepared[m].results).size();
        }
    }
    const double limit = msSince(start);
    std::filesystem::remove_all(folder);
    std::printf(
        "backtest one core ms: %.0f\nbacktest all cores ms: %.0f\ncores: %u\nhandicap and settlement ms: "
        "%.0f\n",
        one, all, cores, limit);
    std::printf("meetings: %d\nsettled: %zu\n", meetings, settled);
    return 0;
}
