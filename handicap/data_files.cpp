// Reading TRACK.REC and FACTOR.VAL through their programs' readers.
#include "handicap/data_files.h"

#include <optional>
#include <system_error>

#include "factors/factor_record.h"
#include "factors/record_store.h"
#include "tracks/track_database.h"

namespace quendal::handicap {
namespace {

namespace fs = std::filesystem;

// A data file that must be there: a regular file.
std::optional<Refusal> checkDataFile(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return Refusal{file.string(), 0, "", "no such file"};
    if (ec) return Refusal{file.string(), 0, "", "cannot be read (" + ec.message() + ")"};
    if (fs::is_directory(status)) return Refusal{file.string(), 0, "", "is a folder, not a file"};
    if (!fs::is_regular_file(status)) return Refusal{file.string(), 0, "", "is not a regular file"};
    return std::nullopt;
}

}  // namespace

std::variant<TrackTable, Refusal> readTrackTable(const fs::path& file) {
    if (auto refusal = checkDataFile(file)) return std::move(*refusal);
    tracks::TrackFile source(file);
    auto bytes = source.readRange(0, tracks::kTrackFileBytes);
    if (!bytes) return Refusal{file.string(), 0, "", "cannot be read"};
    return TrackTable::fromBytes(std::move(*bytes));
}

std::variant<std::string, Refusal> readFactorVal(const fs::path& file) {
    if (auto refusal = checkDataFile(file)) return std::move(*refusal);
    const auto store = factors::FileRecordStore::openForReading(file);
    auto bytes = store ? store->readAll(factors::kFactorFileBytes) : std::nullopt;
    if (!bytes) return Refusal{file.string(), 0, "", "cannot be read"};
    return std::move(*bytes);
}

}  // namespace quendal::handicap
