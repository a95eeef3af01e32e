// Encoding and decoding of FACTOR.VAL records.
#include "factors/factor_record.h"

namespace quendal::factors {
namespace {

// Converts between the fixed 64-byte records and the program's values. Encoding and decoding share
// the offsets below and the pair int16At and putInt16, so a layout change reaches both directions.
// The conversions check nothing: any bytes decode to some FactorFile, and limiting a damaged count
// is left to the caller.
constexpr std::size_t kRaceCountAt = 20;   // bytes 21-22
constexpr std::size_t kValuesAt = 22;      // bytes 23-40
constexpr std::size_t kPaddingAt = 40;     // bytes 41-48: eight blanks
// The same offset as kRaceCountAt; only the record number tells which meaning applies.
constexpr std::size_t kLastRecordAt = 20;  // count record bytes 21-22
constexpr std::uint8_t kBlank = 0x20;

std::int16_t int16At(const RecordBytes& bytes, std::size_t at) {
    // Built by shifts, so the result does not depend on the machine's byte order: E8 03 gives
    // 1000, FF FF gives -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
}

void putInt16(RecordBytes& bytes, std::size_t at, std::int16_t value) {
    const auto word = static_cast<std::uint16_t>(value);
    bytes[at] = static_cast<std::uint8_t>(word & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(word >> 8);
}

}  // namespace

FactorValues defaultValues() {
    FactorValues values;
    values.fill(kDefaultValue);
    return values;
}

std::string storedName(std::string_view name) {
    std::string stored(name.substr(0, kNameBytes));
    stored.resize(kNameBytes, ' ');
    return stored;
}

RecordBytes encodeFileRecord(const FactorFile& file) {
    // Bytes 49-64 are read by nobody; they are written as blanks like the padding.
    RecordBytes bytes;
    bytes.fill(kBlank);
    const std::string name = storedName(file.name);
    for (std::size_t i = 0; i < kNameBytes; ++i) bytes[i] = static_cast<std::uint8_t>(name[i]);
    putInt16(bytes, kRaceCountAt, file.raceCount);
    // The ninth value, k = 8, fills indexes 38 and 39, just before the padding at 40.
    for (std::size_t k = 0; k < kFactorCount; ++k) putInt16(bytes, kValuesAt + 2 * k, file.values[k]);
    for (std::size_t i = kPaddingAt; i < kPaddingAt + 8; ++i) bytes[i] = kBlank;
    return bytes;
}

FactorFile decodeFileRecord(const RecordBytes& bytes) {
    FactorFile file;
    // The trailing blanks stay in the name, so encoding it again gives the same 20 bytes.
    file.name.assign(reinterpret_cast<const char*>(bytes.data()), kNameBytes);
    file.raceCount = int16At(bytes, kRaceCountAt);
    for (std::size_t k = 0; k < kFactorCount; ++k) file.values[k] = int16At(bytes, kValuesAt + 2 * k);
    return file;
}

std::int16_t lastRecordIn(const RecordBytes& countRecord) {
    return int16At(countRecord, kLastRecordAt);
}

void putLastRecord(RecordBytes& countRecord, std::int16_t lastRecord) {
    putInt16(countRecord, kLastRecordAt, lastRecord);
}

}  // namespace quendal::factors
