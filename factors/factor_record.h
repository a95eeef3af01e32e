// The byte layout of FACTOR.VAL: 64-byte records, the count record holding
// the last-record number, and the file records holding a factor file's name,
// race count and nine values. Integers are 16-bit two's complement, least
// significant byte first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quendal::factors {

inline constexpr std::size_t kRecordBytes = 64;
inline constexpr std::size_t kNameBytes = 20;
inline constexpr int kFactorCount = 9;
inline constexpr std::int16_t kDefaultValue = 1000;  // 100.0
inline constexpr int kCountRecord = 1;
inline constexpr int kFirstFileRecord = 2;
inline constexpr int kMostRecords = 32767;  // the largest last-record number a count record holds
// The most of FACTOR.VAL that a count record can reach: records 1 to kMostRecords.
inline constexpr std::size_t kFactorFileBytes = static_cast<std::size_t>(kMostRecords) * kRecordBytes;

using RecordBytes = std::array<std::uint8_t, kRecordBytes>;
using FactorValues = std::array<std::int16_t, kFactorCount>;

inline constexpr std::array<std::string_view, kFactorCount> kFactorNames = {
    "Kennel", "Post", "Class", "Grade Moves", "Early Speed", "Late Speed", "Pace", "Speed", "Wild Card"};

FactorValues defaultValues();

// One factor file as the program holds it.
struct FactorFile {
    std::string name;            // the typed name, or the 20 stored bytes of a file read from disk
    std::int16_t raceCount = 0;  // above 0: an Ultra file, made outside this program
    FactorValues values = defaultValues();

    bool isUltra() const { return raceCount > 0; }
};

// The name as stored: cut or blank-padded to 20 bytes.
std::string storedName(std::string_view name);

RecordBytes encodeFileRecord(const FactorFile& file);
FactorFile decodeFileRecord(const RecordBytes& bytes);

// Bytes 21-22 of the count record.
std::int16_t lastRecordIn(const RecordBytes& countRecord);
void putLastRecord(RecordBytes& countRecord, std::int16_t lastRecord);

}  // namespace quendal::factors
