// Writing a season's files with the record of what the writer made.
#include "formats/season_writing.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "common/file_writing.h"
#include "common/shown_text.h"
#include "common/whole_file.h"

namespace quendal::formats {
namespace {

namespace fs = std::filesystem;

// The largest file of a season compared with what is to be written, and
// the largest record read back.
constexpr std::size_t kLargestComparedFile = 64u << 20;
constexpr std::size_t kLargestMadeRecord = 16u << 20;
constexpr std::string_view kRecordHeading = "# the files quendal convert made here: check sum and path\n";

// Check sums by the path (relative, '/' between its parts) of each file made.
using MadeRecord = std::map<std::string, std::set<std::uint64_t>>;

// FNV-1a, 64 bits: enough to tell a file changed since it was made.
std::uint64_t checkSum(std::string_view bytes) {
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull, kPrime = 1099511628211ull;
    std::uint64_t sum = kOffsetBasis;
    for (char c : bytes) sum = (sum ^ static_cast<unsigned char>(c)) * kPrime;
    return sum;
}

std::string recordBytes(const MadeRecord& record) {
    std::string bytes(kRecordHeading);
    for (const auto& [path, sums] : record) {
        for (std::uint64_t sum : sums) {
            char hex[24];
            std::snprintf(hex, sizeof hex, "%016llx ", static_cast<unsigned long long>(sum));
            bytes += hex + path + "\n";
        }
    }
    return bytes;
}

MadeRecord parseRecord(std::string_view bytes) {
    constexpr std::size_t kSumDigits = 16;
    MadeRecord record;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (line.size() <= kSumDigits + 1 || line[kSumDigits] != ' ') continue;  // the heading, or not ours
        std::uint64_t sum = 0;
        bool hex = true;
        for (char c : line.substr(0, kSumDigits)) {
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            hex = hex && digit >= 0;
            sum = sum * 16 + static_cast<std::uint64_t>(digit < 0 ? 0 : digit);
        }
        if (hex) record[std::string(line.substr(kSumDigits + 1))].insert(sum);
    }
    return record;
}

Fault failed(std::string problem) {
    return Fault{Fault::Kind::Failed, Refusal{"", 0, "", std::move(problem)}};
}

Fault refusedFile(const fs::path& file, std::string message) {
    return Fault{Fault::Kind::Refused, Refusal{file.string(), 0, "", std::move(message)}};
}

// A folder made where missing, each new one synced into its parent.
std::optional<Fault> makeFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return std::nullopt;
    if (folder.has_parent_path() && folder.parent_path() != folder)
        if (auto fault = makeFolder(folder.parent_path())) return fault;
    if (!fs::create_directory(folder, error) && !fs::is_directory(folder)) {
        return failed(shownText(folder.string(), kLongestShownPath) +
                      ": the folder cannot be made: " + error.message());
    }
    std::string problem;
    if (folder.has_parent_path() && !syncFolder(folder.parent_path(), problem)) return failed(problem);
    return std::nullopt;
}

struct Planned {
    const SeasonFile* file;
    fs::path target;
    std::string key;
    std::uint64_t sum;
    std::optional<std::uint64_t> madeBefore;  // the sum of the version there, when this writer made it
    bool unchanged = false;
};

}  // namespace

Attempt<int> writeSeasonFiles(const fs::path& season, std::span<const SeasonFile> files,
                              Overwrite overwrite) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(season, error)) && !fs::is_directory(season, error))
        return refusedFile(season, "is not a folder");
    const fs::path recordFile = season / std::string(kMadeRecordName);
    MadeRecord record;
    const WholeFile recordRead = readWholeFile(recordFile, kLargestMadeRecord);
    if (recordRead.bytes) {
        record = parseRecord(*recordRead.bytes);
    } else if (recordRead.fault != WholeFileFault::Missing) {
        return failed(shownText(recordFile.string(), kLongestShownPath) + ": " + recordRead.problem);
    }

    std::vector<Planned> plan;
    for (const SeasonFile& file : files) {
        Planned planned{&file, season / file.path, file.path.generic_string(), checkSum(file.bytes), {},
                        false};
        const WholeFile there = readWholeFile(planned.target, kLargestComparedFile);
        if (there.fault == WholeFileFault::Folder || there.fault == WholeFileFault::NotRegular)
            return refusedFile(planned.target, "is not a regular file");
        if (there.fault == WholeFileFault::Unreadable)
            return failed(shownText(planned.target.string(), kLongestShownPath) + ": " + there.problem);
        if (there.bytes) {
            const std::uint64_t sum = checkSum(*there.bytes);
            planned.unchanged = *there.bytes == file.bytes;
            if (record[planned.key].count(sum) > 0) planned.madeBefore = sum;
        }
        // A file too large to compare is none this writer made.
        const bool notMadeHere =
            there.bytes ? !planned.unchanged && !planned.madeBefore : there.fault == WholeFileFault::TooLarge;
        if (notMadeHere && overwrite == Overwrite::MadeHereOnly)
            return refusedFile(
                planned.target,
                "was not made by quendal convert, or was changed since: --force writes over it");
        plan.push_back(std::move(planned));
    }

    // The record first names both versions, so that a kill between two
    // replacements leaves every file the writer's own.
    if (auto fault = makeFolder(season)) return std::move(*fault);
    for (const Planned& planned : plan) {
        auto& sums = record[planned.key];
        sums.clear();
        if (planned.madeBefore && !planned.unchanged) sums.insert(*planned.madeBefore);
        sums.insert(planned.sum);
    }
    std::string problem;
    if (!replaceFile(recordFile, recordBytes(record), problem)) return failed(problem);
    int written = 0;
    for (const Planned& planned : plan) {
        if (planned.unchanged) continue;
        if (auto fault = makeFolder(planned.target.parent_path())) return std::move(*fault);
        if (!replaceFile(planned.target, planned.file->bytes, problem)) return failed(problem);
        ++written;
    }
    for (const Planned& planned : plan) record[planned.key] = {planned.sum};
    if (!replaceFile(recordFile, recordBytes(record), problem)) return failed(problem);
    return written;
}

}  // namespace quendal::formats
