// formats_bench: quendal convert form-guides of 2,000 race files through the
// library: the files listed, read and converted, against reading the same
// files alone (each read whole and split into CSV rows: the limit, since
// every guide must be read anyway); then with the season written, synced,
// into a new folder, against that reading and the same files written alone
// through the durable writer (one synced replacement each), and the same
// through the real command when its path is given (formats_bench [QUENDAL]);
// and the exchange's price file of a day of 5,000 runners read into races,
// against splitting the same file into CSV rows alone. Best of three passes
// each. The guides come from a generated season: 200 meetings of 10 races of
// 8 dogs, each dog with its last 5 runs, so the later guides recover the
// earlier races' results as real ones do.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/run_program.h"
#include "bench/stopwatch.h"
#include "bench/table_row.h"
#include "common/csv_table.h"
#include "common/file_writing.h"
#include "common/whole_file.h"
#include "formats/exchange_prices.h"
#include "formats/guide_files.h"
#include "formats/guide_season.h"
#include "formats/guide_tracks.h"

namespace {

using namespace quendal;
using quendal::bench::Clock;
using quendal::bench::msSince;
namespace fs = std::filesystem;

constexpr int kDays = 20, kTracks = 10, kRacesPerMeeting = 10, kDogsPerRace = 8, kRunsShown = 5;
constexpr int kDogsPerTrack = 240;
constexpr int kExchangeRunners = 5000;

struct Run {
    std::string line;  // the guide's cells after the name
};

// Writes the season's guides into `folder`: each race's dogs with the runs
// they ran before it, at their track's earlier meetings.
std::vector<fs::path> writeGuides(const fs::path& folder, std::mt19937& random) {
    static const char* kCodes[kTracks] = {"AP_K", "MOUNT", "MURR", "W_PK", "GARD",
                                          "BAL",  "SAN",   "RICH", "Q1L",  "HEA"};
    std::map<std::string, std::vector<Run>> runsOf;
    std::vector<fs::path> files;
    std::uniform_real_distribution<double> seconds(0, 1.5);
    std::uniform_int_distribution<int> priced(15, 300);
    for (int day = 1; day <= kDays; ++day) {
        char date[16];
        std::snprintf(date, sizeof date, "2025-07-%02d", day);
        for (int t = 0; t < kTracks; ++t) {
            const std::vector<std::string> tracks = formats::runTracksOf(kCodes[t]);
            std::vector<int> pool(kDogsPerTrack);
            for (int i = 0; i < kDogsPerTrack; ++i) pool[static_cast<std::size_t>(i)] = i;
            std::shuffle(pool.begin(), pool.end(), random);
            for (int race = 1; race <= kRacesPerMeeting; ++race) {
                std::vector<std::string> dogs;
                for (int d = 0; d < kDogsPerRace; ++d)
                    dogs.push_back(
                        "Dog " + std::to_string(t) + "-" +
                        std::to_string(
                            pool[static_cast<std::size_t>((race - 1) * kDogsPerRace + d) % kDogsPerTrack]));
                std::string csv =
                    "Dog Name,Sex,PLC,BOX,WGT,DIST,DATE,TRACK,G,TIME,WIN,BON,1 SEC,MGN,W/2G,PIR,SP\n";
                for (int d = 0; d < kDogsPerRace; ++d) {
                    const auto& runs = runsOf[dogs[static_cast<std::size_t>(d)]];
                    const std::string name = std::to_string(d + 1) + ". " + dogs[static_cast<std::size_t>(d)];
                    if (runs.empty()) csv += name + ",D,,,,,,,,,,,,,,,\n";
                    for (std::size_t r = 0; r < runs.size() && r < kRunsShown; ++r)
                        csv += (r == 0 ? name : std::string("\"\"")) + "," + runs[runs.size() - 1 - r].line +
                               "\n";
                }
                char name[96];
                std::snprintf(name, sizeof name, "Race %d - %s - %02d July 2025.csv", race, kCodes[t], day);
                files.push_back(folder / name);
                std::ofstream(files.back(), std::ios::binary) << csv;
                // The race is run: a finishing order, each dog's run line.
                std::vector<int> order(kDogsPerRace);
                for (int d = 0; d < kDogsPerRace; ++d) order[static_cast<std::size_t>(d)] = d;
                std::shuffle(order.begin(), order.end(), random);
                for (int place = 1; place <= kDogsPerRace; ++place) {
                    const int d = order[static_cast<std::size_t>(place - 1)];
                    const std::string& named =
                        dogs[static_cast<std::size_t>(order[static_cast<std::size_t>(place == 1 ? 1 : 0)])];
                    char line[256];
                    std::snprintf(line, sizeof line,
                                  "D,%d,%d,30.2,%d,%s,%s,Grade %d,%.2f,29.80,29.50,%.2f,%.2f,%s,%d%d,%.1f",
                                  place, d + 1, race % 2 == 0 ? 525 : 342, date, tracks.front().c_str(),
                                  4 + race % 4, 29.8 + seconds(random), 5.2 + seconds(random) / 3,
                                  place == 1 ? 0.0 : seconds(random) * 6, named.c_str(), place, place,
                                  priced(random) / 10.0);
                    runsOf[dogs[static_cast<std::size_t>(d)]].push_back(Run{line});
                }
            }
        }
    }
    return files;
}

std::string exchangeDay(std::mt19937& random) {
    std::string csv =
        "EVENT_ID,MENU_HINT,EVENT_NAME,EVENT_DT,SELECTION_ID,SELECTION_NAME,WIN_LOSE,BSP,PPWAP,MORNINGWAP,"
        "PPMAX,"
        "PPMIN,IPMAX,IPMIN,MORNINGTRADEDVOL,PPTRADEDVOL,IPTRADEDVOL\n";
    std::uniform_int_distribution<int> priced(15, 300);
    char line[320];
    for (int runner = 0; runner < kExchangeRunners; ++runner) {
        const int race = runner / 6, trap = runner % 6 + 1;
        std::snprintf(
            line, sizeof line,
            "%d,Track %d 3rd Jan,A%d 480m,03-01-2027 %02d:%02d,%d,%d. Dog %d,%d,%.2f,3.4,3.6,4,3,3,1.01,25.5,"
            "800,90\n",
            100000 + race, race % 20, race % 9, 10 + race / 80, race % 60, runner, trap, runner,
            trap == 1 ? 1 : 0, priced(random) / 10.0);
        csv += line;
    }
    return csv;
}

}  // namespace

int main(int argc, char** argv) {
    std::mt19937 random(2025);
    std::string pattern = (fs::temp_directory_path() / "formats-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("formats_bench: mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    fs::create_directory(folder / "guides");
    const std::vector<fs::path> written = writeGuides(folder / "guides", random);

    const CsvColumn anyColumn[] = {{"dogname", {}, true}};
    double readMs = 1e30, convertMs = 1e30, writeMs = 1e30, writeAloneMs = 1e30;
    int recovered = 0;
    for (int pass = 0; pass < 3; ++pass) {
        auto start = Clock::now();
        for (const fs::path& file : written) {
            const WholeFile whole = readWholeFile(file, formats::kLargestFormGuide);
            if (std::holds_alternative<Refusal>(readCsvSheet(*whole.bytes, file.string(), anyColumn)))
                return 1;
        }
        readMs = std::min(readMs, msSince(start));

        start = Clock::now();
        auto listed = formats::formGuidesIn(folder / "guides");
        auto read = formats::readFormGuideFiles(std::get<formats::GuideFolder>(listed).guides);
        auto converted = formats::convertFormGuides(std::get<formats::GuideFiles>(read).guides);
        const auto& conversion = std::get<formats::SeasonConversion>(converted);
        convertMs = std::min(convertMs, msSince(start));
        auto done = formats::writeSeasonFiles(folder / ("season" + std::to_string(pass)), conversion.files,
                                              formats::Overwrite::MadeHereOnly);
        if (!std::holds_alternative<int>(done)) return 1;
        writeMs = std::min(writeMs, msSince(start));
        recovered = conversion.figures.racesRecovered;

        // The same files written alone, one durable replacement each.
        start = Clock::now();
        for (const formats::SeasonFile& file : conversion.files) {
            const fs::path target = folder / ("alone" + std::to_string(pass)) / file.path;
            fs::create_directories(target.parent_path());
            std::string problem;
            if (!replaceFile(target, file.bytes, problem)) return 1;
        }
        writeAloneMs = std::min(writeAloneMs, msSince(start));
    }
    // The command itself, from its start to the season written, when it is given.
    double commandMs = NAN;
    if (argc > 1) {
        commandMs = 1e30;
        for (int pass = 0; pass < 3; ++pass) {
            const fs::path into = folder / ("command" + std::to_string(pass));
            const auto start = Clock::now();
            if (!bench::runProgram({argv[1], "convert", "form-guides", (folder / "guides").string(), "--into",
                                    into.string(), "--quiet"}))
                return 1;
            commandMs = std::min(commandMs, msSince(start));
        }
    }
    std::printf("%-58s %10d\n", "(convert form-guides: races recovered of 2,000)", recovered);
    bench::printRow("convert form-guides: 2,000 race files read, converted, ms", convertMs, readMs,
                    "ratio at most 3 (limit: reading the files alone)", 1);
    bench::printRow("convert form-guides: and the season written, ms", writeMs, readMs + writeAloneMs,
                    "under 2000 ms (limit: reading, and writing the files alone)", 1);
    bench::printRow("convert form-guides: the same through the command, ms", commandMs, readMs + writeAloneMs,
                    "under 2000 ms (limit: reading, and writing the files alone)", 1);

    const std::string day = exchangeDay(random);
    const CsvColumn eventColumn[] = {{"event_id", {}, true}};
    double splitMs = 1e30, pricesMs = 1e30;
    for (int pass = 0; pass < 3; ++pass) {
        auto start = Clock::now();
        if (std::holds_alternative<Refusal>(readCsvSheet(day, "prices.csv", eventColumn))) return 1;
        splitMs = std::min(splitMs, msSince(start));
        start = Clock::now();
        if (std::holds_alternative<Refusal>(formats::readExchangePrices(day, "prices.csv"))) return 1;
        pricesMs = std::min(pricesMs, msSince(start));
    }
    bench::printRow("exchange prices: a day of 5,000 runners read, ms", pricesMs, splitMs,
                    "limit: splitting the CSV alone", 2);
    fs::remove_all(folder);
    return 0;
}
