// Export of FACTOR.VAL as readable text, and import of such text.
#include "factors/readable_factors_files.h"

#include <string>
#include <vector>

#include "common/shown_text.h"
#include "factors/factor_file.h"
#include "factors/readable_factors.h"
#include "factors/record_store.h"

namespace quendal::factors {
namespace {

constexpr std::string_view kCannotReadFile = ": cannot be read";
// The readable text of the fullest FACTOR.VAL (32766 files, every name
// written as escapes) is about 5.5 MB.
constexpr std::size_t kLargestReadableFactors = 8 << 20;

// Whether the bytes of a FACTOR.VAL hold a factor file, as the program
// counts them: a count record of 0 or 1, or none, means there are none.
bool holdsFactorFiles(std::string& bytes) {
    MemoryRecordStore store(bytes);
    const std::optional<std::int16_t> stored = readLastRecord(store);
    return !stored || usableLastRecord(*stored, store.length()) >= kFirstFileRecord;
}

}  // namespace

bool exportFactors(const std::filesystem::path& factorVal, std::ostream& out, std::ostream& err) {
    const auto store = FileRecordStore::openForReading(factorVal);
    const auto stored = store ? readLastRecord(*store) : std::nullopt;
    if (!stored) {
        err << shownText(factorVal.string(), kLongestShownPath) << kCannotReadFile << "\n";
        return false;
    }
    // The files the program works with: a damaged count never reaches past
    // the records the file holds.
    const int lastRecord = usableLastRecord(*stored, store->length());
    std::vector<FactorFile> files;
    for (int r = kFirstFileRecord; r <= lastRecord; ++r) {
        auto file = readFileRecord(*store, r);
        if (!file) {
            err << shownText(factorVal.string(), kLongestShownPath) << kCannotReadFile << "\n";
            return false;
        }
        files.push_back(std::move(*file));
    }
    out << writeReadableFactors(files);
    return true;
}

ReadableImport readableFactorsImport() {
    ReadableImport how;
    how.largestText = kLargestReadableFactors;
    how.largestFile = kFactorFileBytes;
    how.build = [](std::string_view text) -> std::variant<std::string, Refusal> {
        auto parsed = parseReadableFactors(text);
        if (auto* refusal = std::get_if<Refusal>(&parsed)) return std::move(*refusal);
        const std::vector<std::uint8_t> bytes = buildFactorVal(std::get<std::vector<FactorFile>>(parsed));
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    how.holdsSomething = [](std::string bytes) { return holdsFactorFiles(bytes); };
    how.keptWithoutForce = "already holds factor files; not replaced without --force";
    return how;
}

bool importFactors(const std::filesystem::path& source, const std::filesystem::path& factorVal, bool force,
                   std::ostream& err) {
    return importReadable(source, factorVal, force, readableFactorsImport(), err) == ImportResult::Done;
}

}  // namespace quendal::factors
