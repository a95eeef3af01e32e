// factor_file_bench: the cost of the factors program's two heaviest
// FACTOR.VAL operations at 32,000 files (a 2 MB file), through the same code
// the program runs: a search by name for the last file (one read of the
// whole file, then the names compared in memory) and the deletion of the
// first file (read inside the lock, records moved in memory, the whole file
// replaced). Writes are not synced, so that the figure is the program's own
// work and not the disk's. Prints the median of several runs, in two lines:
//   factor find ms: <x>
//   factor delete ms: <y>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/stopwatch.h"
#include "common/locked_data_file.h"
#include "factors/factor_val.h"
#include "factors/readable_factors.h"

namespace {

using namespace quendal;
using namespace quendal::factors;
using quendal::bench::Clock;
using quendal::bench::msSince;

constexpr int kFiles = 32000;
constexpr int kRuns = 15;

std::string nameOf(int n) {
    return "FILE " + std::to_string(n);
}

void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

double median(std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "factor-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("factor_file_bench: mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path file = folder / "FACTOR.VAL";

    std::vector<FactorFile> files;
    files.reserve(kFiles);
    for (int n = 1; n <= kFiles; ++n) files.push_back(FactorFile{nameOf(n), 0, defaultValues()});
    const std::vector<std::uint8_t> bytes = buildFactorVal(files);
    const std::string lastName = storedName(nameOf(kFiles));
    const std::string firstName = storedName(nameOf(1));

    LockedDataFile::setSyncForBenchmarks(false);
    const auto access = factorValOnDisk(file);
    std::vector<double> finds;
    std::vector<double> deletes;
    bool sound = true;
    for (int run = 0; run < kRuns; ++run) {
        writeBytes(file, bytes);
        {
            const auto findStart = Clock::now();
            auto snapshot = access->snapshot();
            if (!snapshot) return 1;
            FactorValView view = viewOf(std::move(*snapshot));
            const int found = locateFile(view, 0, lastName);
            finds.push_back(msSince(findStart));
            sound = sound && found == kFiles + 1;
        }

        const auto deleteStart = Clock::now();
        const DeleteOutcome deleted = deleteFactorFile(*access, 2, firstName);
        deletes.push_back(msSince(deleteStart));
        sound = sound && deleted.result == ChangeOutcome::Done && deleted.lastRecord == kFiles;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!sound) {
        std::fprintf(stderr, "factor_file_bench: the operations did not find or delete the files\n");
        return 1;
    }
    std::printf("factor find ms: %.2f\n", median(finds));
    std::printf("factor delete ms: %.2f\n", median(deletes));
    return 0;
}
