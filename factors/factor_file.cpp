// Record operations on FACTOR.VAL.
#include "factors/factor_file.h"

#include <algorithm>
#include <cmath>

namespace quendal::factors {

// Keeps the count record and the file records behind it in step, working through a RecordStore.
// The stored count is first narrowed by usableLastRecord, and the result bounds the lookups and
// the deletion. A lookup result of 0 means no such file, while nullopt or false reports a failure.
std::optional<std::int16_t> readLastRecord(RecordStore& store) {
    if (store.length() == 0) return std::int16_t{0};
    RecordBytes bytes;
    if (!store.readRecord(kCountRecord, bytes)) return std::nullopt;
    return lastRecordIn(bytes);
}

bool writeLastRecord(RecordStore& store, std::int16_t lastRecord) {
    RecordBytes bytes{};
    // In a file that is not empty, a failed read stops here, so bytes that could not be read are
    // not overwritten with zeros.
    if (store.length() > 0 && !store.readRecord(kCountRecord, bytes)) return false;
    putLastRecord(bytes, lastRecord);
    return store.writeRecord(kCountRecord, bytes);
}

int usableLastRecord(std::int16_t stored, std::uint64_t fileLength) {
    const std::uint64_t held = std::min<std::uint64_t>(fileLength / kRecordBytes, kMostRecords);
    // Must come before the cast below, which would turn -1 into a huge number and let held win.
    if (stored < 0) return 0;
    return static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(stored), held));
}

std::optional<FactorFile> readFileRecord(RecordStore& store, long r) {
    RecordBytes bytes;
    if (!store.readRecord(r, bytes)) return std::nullopt;
    return decodeFileRecord(bytes);
}

bool writeFileRecord(RecordStore& store, long r, const FactorFile& file) {
    return store.writeRecord(r, encodeFileRecord(file));
}

std::optional<int> findFileByName(RecordStore& store, int lastRecord, std::string_view name) {
    if (lastRecord < kFirstFileRecord) return 0;
    const std::string wanted = storedName(name);
    RecordBytes bytes;
    for (int r = kFirstFileRecord; r <= lastRecord; ++r) {
        if (!store.readRecord(r, bytes)) return std::nullopt;
        if (std::equal(wanted.begin(), wanted.end(), bytes.begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
            return r;
    }
    return 0;
}

int recordForNumber(int lastRecord, double n) {
    // The negated test also rejects NaN. With lastRecord 4, numbers 1 to 3 give records 2 to 4,
    // and 4 gives 0.
    if (!(n >= 1.0) || n > static_cast<double>(lastRecord - 1) || n != std::floor(n)) return 0;
    return static_cast<int>(n) + 1;
}

bool deleteFileRecord(RecordStore& store, int& lastRecord, int r) {
    if (r < kFirstFileRecord || r > lastRecord) return false;
    const int lowered = lastRecord - 1;
    RecordBytes bytes;
    // Ascending order copies each record before it is overwritten: for r = 3 of 5, record 4 goes
    // to 3, then 5 to 4. Deleting the last record moves nothing.
    for (int i = r; i <= lowered; ++i) {
        if (!store.readRecord(i + 1, bytes) || !store.writeRecord(i, bytes)) return false;
    }
    lastRecord = lowered;
    return writeLastRecord(store, static_cast<std::int16_t>(lowered));
}

}  // namespace quendal::factors
