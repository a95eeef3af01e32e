// Any bytes as FACTOR.VAL on disk: the file-backed record reader
// (FileRecordStore::readRecord and length) reads what the bytes in memory
// read, records past the end included, and the export reads the file into
// text that imports back to the same file records.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "factors/factor_file.h"
#include "factors/readable_factors.h"
#include "factors/readable_factors_files.h"
#include "factors/record_store.h"

using namespace quendal::factors;

namespace {

const std::filesystem::path& scratchFile() {
    static const std::filesystem::path file = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-factor-val-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
        static const std::string folder = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return std::filesystem::path(pattern) / "FACTOR.VAL";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = scratchFile();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<std::uint8_t> bytes(data, data + size);
    MemoryRecordStore memory(bytes);
    const auto file = FileRecordStore::openForReading(path);
    if (!file || file->length() != size) __builtin_trap();
    const long records = static_cast<long>(size / kRecordBytes) + 2;
    for (long r = 1; r <= records; ++r) {
        RecordBytes fromFile;
        RecordBytes fromMemory;
        if (!file->readRecord(r, fromFile) || !memory.readRecord(r, fromMemory)) __builtin_trap();
        if (fromFile != fromMemory) __builtin_trap();
    }
    RecordBytes unused;
    if (file->readRecord(0, unused) || file->readRecord(kMostRecords + 1, unused)) __builtin_trap();

    std::ostringstream text;
    std::ostringstream err;
    if (!exportFactors(path, text, err)) __builtin_trap();
    const auto parsed = parseReadableFactors(text.str());
    const auto* backFiles = std::get_if<std::vector<FactorFile>>(&parsed);
    if (backFiles == nullptr) __builtin_trap();
    const std::vector<FactorFile>& back = *backFiles;
    const int lastRecord = usableLastRecord(*readLastRecord(memory), size);
    const long files = lastRecord >= kFirstFileRecord ? lastRecord - 1 : 0;
    if (static_cast<long>(back.size()) != files) __builtin_trap();
    for (long i = 0; i < files; ++i) {
        RecordBytes original;
        memory.readRecord(i + kFirstFileRecord, original);
        const RecordBytes rebuilt = encodeFileRecord(back[static_cast<std::size_t>(i)]);
        // Name, race count and values; the padding and unused bytes are the writer's.
        if (!std::equal(rebuilt.begin(), rebuilt.begin() + 40, original.begin())) __builtin_trap();
    }
    return 0;
}
