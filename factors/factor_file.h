// The record operations on FACTOR.VAL: the last-record number, file records,
// lookup by name and by file number, and deletion. Each works on a
// RecordStore: the program runs them on the bytes of FACTOR.VAL in memory,
// read inside its lock and written back whole (factor_val.h).
//
// The factor files are records 2 to the last-record number; a last-record
// number of 0 or 1 means there are none. Records behind it are never read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "factors/factor_record.h"
#include "factors/record_store.h"

namespace quendal::factors {

// Bytes 21-22 of record 1 as stored; 0 for an empty file. Nullopt on a read error.
std::optional<std::int16_t> readLastRecord(RecordStore& store);

// Puts the number into bytes 21-22 of record 1, keeping its other bytes
// (a new count record gets zero bytes there). False when it could not be written.
bool writeLastRecord(RecordStore& store, std::int16_t lastRecord);

// The last-record number the program works with: the stored one, limited to
// the whole records the file holds, and 0 when it is negative. A damaged
// count record so never leads a read or a record move past the file's end.
int usableLastRecord(std::int16_t stored, std::uint64_t fileLength);

std::optional<FactorFile> readFileRecord(RecordStore& store, long r);
bool writeFileRecord(RecordStore& store, long r, const FactorFile& file);

// Record of the first file, from record 2 on, whose stored name equals the
// blank-padded name; 0 when there is none. Nullopt on a read error.
std::optional<int> findFileByName(RecordStore& store, int lastRecord, std::string_view name);

// Record of file number n: n + 1 when n is a whole number from 1 to
// lastRecord - 1, else 0. A number with a fraction (2.5) names no file.
int recordForNumber(int lastRecord, double n);

// Removes the file in record r (2 <= r <= lastRecord): records r + 1 .. lastRecord
// move down by one, then the count record gets the lowered number. The file
// keeps its length. lastRecord is lowered once every move has been written;
// false when a move or the count record could not be written.
bool deleteFileRecord(RecordStore& store, int& lastRecord, int r);

}  // namespace quendal::factors
