// FACTOR.VAL as a whole, as the factors program reaches it. What only reads
// (the count at start, the list, the file prompt, the name check) takes a
// snapshot: one read of the whole file. Every change (a saved file with its
// count record, a deletion with its moves, the count record on leaving) is
// one locked operation: it locks the file, reads it again inside the lock,
// finds the file it works on again by name, builds the new file in memory
// and replaces the whole file at once (LockedDataFile), so that a kill at any
// instant leaves the file as before or as after, and two copies of the
// program never write over each other's work.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/change_outcome.h"
#include "common/locked_data_file.h"
#include "factors/factor_record.h"
#include "factors/record_store.h"

namespace quendal::factors {

// One locked operation on the file: its bytes inside the lock, and a
// whole-file replace. The lock is let go with the object.
class FactorValLock {
public:
    virtual ~FactorValLock() = default;
    virtual std::optional<std::string> read() = 0;
    virtual bool replace(std::string_view bytes) = 0;
    // After a replace that failed: the new file is in place all the same,
    // only the folder could not be synced.
    virtual bool replacedUnsynced() const { return false; }
};

// Where FACTOR.VAL is. The disk form is the real file; tests put another in
// its place to make reads or writes fail.
class FactorValAccess {
public:
    virtual ~FactorValAccess() = default;
    // The whole file as it is now, created empty when it does not exist (a
    // file that may only be read is read all the same); nullopt when it
    // cannot be read. No lock: every change replaces the whole file at once,
    // so a read always sees one whole version of it.
    virtual std::optional<std::string> snapshot() = 0;
    // Locks the file for one change; null, with the fault, when it cannot.
    virtual std::unique_ptr<FactorValLock> lock(DataFileFault& fault) = 0;
};

std::unique_ptr<FactorValAccess> factorValOnDisk(std::filesystem::path file);

// The file's bytes and what its count record says.
struct FactorValView {
    std::string bytes;
    std::int16_t storedCount = 0;  // bytes 21-22 of record 1 as stored; 0 for an empty file
    int lastRecord = 0;            // the usable last-record number (usableLastRecord)
};
FactorValView viewOf(std::string bytes);

// A file found in a view: its record and its 20 stored name bytes.
struct FoundFile {
    int record = 0;  // 0: not found
    FactorFile file;
};

// The record that holds the file with this stored name: the given record
// when it still does, else the first file of that name (another copy may
// have moved it by deleting a file before it); 0 when it has gone.
int locateFile(FactorValView& view, int record, std::string_view name);

// Saves a factor file. record 0: a new file, which goes behind the last
// file in use, with the count record raised in the same replace; refused
// when a file of that name exists by now. Otherwise the file that record
// held when it was chosen, found again by its stored name (storedName of
// the name it was chosen by). On Done, savedRecord is where it went and
// lastRecord the usable last-record number after the save.
struct SaveOutcome {
    ChangeOutcome result = ChangeOutcome::Done;
    int savedRecord = 0;
    int lastRecord = 0;
};
SaveOutcome saveFactorFile(FactorValAccess& access, int record, std::string_view chosenName,
                           const FactorFile& file);

// Deletes the file of that stored name, found again as above; on Done,
// lastRecord is the lowered last-record number.
struct DeleteOutcome {
    ChangeOutcome result = ChangeOutcome::Done;
    int lastRecord = 0;
};
DeleteOutcome deleteFactorFile(FactorValAccess& access, int record, std::string_view storedName);

// Leaving: the count record read again inside the lock and written with the
// number it holds, so that an empty or short file gets a whole count record.
// A file whose count record is whole is left as it is.
ChangeOutcome writeCountOnLeaving(FactorValAccess& access);

}  // namespace quendal::factors
