// handicap_bench: a season of 1,000 generated forms (12 races of 8 dogs
// with 10 runs each, about a million rows) handicapped through the library
// on one core, against reading the same CSV files alone (the limit: every
// form has to be read whole and split into cells anyway). Prints, in ms:
//   handicap season ms: <x>
//   read season ms: <y>
// With --write-form FILE it writes instead one form of 15 races of 16 dogs
// with 20 runs each, for bench/run.sh to time the command on.
// The track database is the demo disk's TRACK.REC (QUENDAL_DEMO_DISK).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/stopwatch.h"
#include "common/csv_table.h"
#include "common/whole_file.h"
#include "factors/factor_record.h"
#include "handicap/handicapper.h"
#include "tracks/track_database.h"

namespace {

using namespace quendal;
using quendal::bench::Clock;
using quendal::bench::msSince;

constexpr int kForms = 1000;

std::string generateForm(std::mt19937& random, int races, int dogs, int runs) {
    static const char* kDistances[] = {"5/16", "3/8", "7/16"};
    static const char* kGrades[] = {"A", "B", "C", "D"};
    static const char* kKennels[] = {"RBK", "OLS", "HAL", "MYS", "DUN", "KRB"};
    static const char* kTracks[] = {"WON", "WON", "SP", "DB"};
    static const char* kRunDistances[] = {"550", "660", "770"};
    std::uniform_int_distribution<int> pick(0, 1000), place(1, 8);
    std::uniform_real_distribution<double> seconds(0, 1.5);
    std::string csv =
        "race,post,dog,track,distance,grade,kennel,wildcard,run_date,run_track,run_distance,run_grade,run_"
        "post,"
        "run_finish,run_field,run_time,run_split,run_first_call,run_margin\n";
    char line[320];
    for (int race = 1; race <= races; ++race) {
        const char* distance = kDistances[race % 3];
        const char* grade = kGrades[race % 4];
        for (int post = 1; post <= dogs; ++post) {
            const char* kennel = kKennels[pick(random) % 6];
            const int wild = pick(random) % 101;
            for (int run = 0; run < runs; ++run) {
                const int d = pick(random) % 3;
                const int finish = place(random), call = place(random);
                const double base = d == 0 ? 30.4 : d == 1 ? 37.2 : 44.0;
                std::snprintf(
                    line, sizeof line,
                    "%d,%d,Dog %d-%d,WON,%s,%s,%s,%d,2025-%02d-%02d,%s,%s,%s,%d,%d,8,%.2f,%.2f,%d,%.2f\n",
                    race, post, race, post, distance, grade, kennel, wild, 1 + run % 12, 1 + run,
                    kTracks[pick(random) % 4], kRunDistances[d], kGrades[pick(random) % 4], post, finish,
                    base + seconds(random), 5.3 + seconds(random) / 3, call,
                    finish == 1 ? 0.0 : seconds(random) * 6);
                csv += line;
            }
        }
    }
    return csv;
}

}  // namespace

int main(int argc, char** argv) {
    std::mt19937 random(2025);
    if (argc == 3 && std::string(argv[1]) == "--write-form") {
        std::ofstream(argv[2], std::ios::binary) << generateForm(random, 15, 16, 20);
        return 0;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "handicap-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("handicap_bench: mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < kForms; ++i) {
        files.push_back(folder / ("form" + std::to_string(i) + ".csv"));
        std::ofstream(files.back(), std::ios::binary) << generateForm(random, 12, 8, 10);
    }
    tracks::TrackFile trackFile(std::filesystem::path(QUENDAL_DEMO_DISK) / "TRACK.REC");
    const handicap::TrackTable tracks =
        handicap::TrackTable::fromBytes(trackFile.readRange(0, tracks::kTrackFileBytes).value_or(""));
    factors::FactorFile factorFile;
    const handicap::PostHistory history;

    // Best of three passes each, the files in the page cache after the first.
    double readMs = 1e30, handicapMs = 1e30;
    std::size_t rows = 0, dogs = 0;
    const quendal::CsvColumn columns[] = {{"race", {}, true}, {"post", {}, true}, {"dog", {}, true}};
    for (int pass = 0; pass < 3; ++pass) {
        auto start = Clock::now();
        rows = 0;
        for (const auto& file : files) {
            const WholeFile whole = readWholeFile(file, 64u << 20);
            auto sheet = readCsvSheet(*whole.bytes, file.string(), columns);
            rows += std::get<CsvSheet>(sheet).rows().size();
        }
        readMs = std::min(readMs, msSince(start));
        start = Clock::now();
        dogs = 0;
        for (const auto& file : files) {
            const WholeFile whole = readWholeFile(file, 64u << 20);
            auto form = handicap::readForm(*whole.bytes, file.string());
            auto result = handicap::handicapCard(std::get<handicap::Form>(form), tracks, factorFile, history);
            for (const auto& race : std::get<handicap::HandicapResult>(result).card.races)
                dogs += race.size();
        }
        handicapMs = std::min(handicapMs, msSince(start));
    }
    std::filesystem::remove_all(folder);
    std::printf("season rows: %zu\nseason dogs: %zu\nhandicap season ms: %.1f\nread season ms: %.1f\n", rows,
                dogs, handicapMs, readMs);
    return 0;
}
