// Export of FACTOR.VAL as readable text, and import of such text.
#include "factors/factor_dump.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/locked_data_file.h"
#include "factors/factor_file.h"
#include "factors/factor_source.h"
#include "factors/record_store.h"

namespace quendal::factors {
namespace {

// Turns factor files into text on a stream, and such text back into a complete new FACTOR.VAL.
// Export reads all usable records before it writes, so a failed read leaves no partial text.
// Import parses the text and builds the new bytes first, and only then opens FACTOR.VAL, looks at
// what it holds and replaces it whole. Both report a failure on err and return false.
constexpr std::string_view kCannotReadFile = ": cannot be read";
constexpr std::string_view kInUseByAnother = ": in use by another program; try again";
constexpr std::string_view kNotReplaced = ": already holds factor files; not replaced without --force";
constexpr std::string_view kCannotWriteFile = ": could not be written; it is as it was";

// Whether the bytes of a FACTOR.VAL hold a factor file, as the program
// counts them: a count record of 0 or 1, or none, means there are none.
bool holdsFactorFiles(std::string& bytes) {
    MemoryRecordStore store(bytes);
    const std::optional<std::int16_t> stored = readLastRecord(store);
    // A count record that cannot be read counts as holding files, so unclear contents are kept
    // unless forced. With a stored 5, a 64-byte file gives a usable number of 1 and false, a
    // 128-byte file gives 2 and true.
    return !stored || usableLastRecord(*stored, store.length()) >= kFirstFileRecord;
}

}  // namespace

bool exportFactors(const std::filesystem::path& factorVal, std::ostream& out, std::ostream& err) {
    const auto store = FileRecordStore::openForReading(factorVal);
    const auto stored = store ? readLastRecord(*store) : std::nullopt;
    if (!stored) {
        err << factorVal.string() << kCannotReadFile << "\n";
        return false;
    }
    // The files the program works with: a damaged count never reaches past
    // the records the file holds.
    const int lastRecord = usableLastRecord(*stored, store->length());
    std::vector<FactorFile> files;
    // A stored 9 in a 192-byte file gives lastRecord 3, so records 2 and 3 are exported; 0 or 1
    // skips the loop.
    for (int r = kFirstFileRecord; r <= lastRecord; ++r) {
        auto file = readFileRecord(*store, r);
        if (!file) {
            err << factorVal.string() << kCannotReadFile << "\n";
            return false;
        }
        files.push_back(std::move(*file));
    }
    out << writeFactorSource(files);
    return true;
}

bool importFactors(const std::filesystem::path& source, const std::filesystem::path& factorVal, bool force,
                   std::ostream& err) {
    std::error_code ec;
    std::ifstream in(source, std::ios::binary);
    std::string text;
    // Some platforms open a directory as a stream without complaint, so that case is tested
    // separately.
    if (in && !std::filesystem::is_directory(source, ec)) text.assign(std::istreambuf_iterator<char>(in), {});
    if (!in || in.bad() || std::filesystem::is_directory(source, ec)) {
        err << source.string() << kCannotReadFile << "\n";
        return false;
    }
    const FactorSource parsed = parseFactorSource(text);
    if (!parsed.error.empty()) {
        // The parser's message is cut after its first colon and blank, because line and field are
        // printed from their own members.
        const std::string problem = parsed.error.substr(parsed.error.find(": ") + 2);
        err << source.string() << ": line " << parsed.errorLine << ", " << parsed.errorField << ": "
            << problem << "\n";
        return false;
    }
    const std::vector<std::uint8_t> bytes = buildFactorVal(parsed.files);

    DataFileFault fault = DataFileFault::None;
    auto file = LockedDataFile::open(factorVal, fault);
    if (!file) {
        err << factorVal.string() << (fault == DataFileFault::InUse ? kInUseByAnother : kCannotWriteFile)
            << "\n";
        return false;
    }
    // The same open file serves this read, the check and the replacement. A failed read ends the
    // import even with force.
    auto existing = file->read();
    if (!existing) {
        err << factorVal.string() << kCannotReadFile << "\n";
        return false;
    }
    if (!force && holdsFactorFiles(*existing)) {
        err << factorVal.string() << kNotReplaced << "\n";
        return false;
    }
    if (!file->replace(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        err << factorVal.string() << kCannotWriteFile << "\n";
        return false;
    }
    return true;
}

}  // namespace quendal::factors
