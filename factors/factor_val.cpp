// Snapshots of FACTOR.VAL and its locked, whole-file changes.
#include "factors/factor_val.h"

#include <algorithm>
#include <cstring>

#include "factors/factor_file.h"

namespace quendal::factors {
namespace {

// Reads and changes FACTOR.VAL as one block of bytes. A change goes through lockAndRead, which
// takes the lock and makes a view of the bytes read under it; the file is then found again by
// name, the view's bytes are edited in memory through a MemoryRecordStore, and one replace puts
// them on disk. An early return before that replace leaves the disk untouched. The lock lives in
// the Locked object, so it is held until the changing function returns.
class DiskLock : public FactorValLock {
public:
    explicit DiskLock(LockedDataFile file) : file_(std::move(file)) {}
    std::optional<std::string> read() override { return file_.read(kFactorFileBytes); }
    bool replace(std::string_view bytes) override { return file_.replace(bytes); }
    bool replacedUnsynced() const override { return file_.replacedUnsynced(); }

private:
    LockedDataFile file_;
};

class DiskAccess : public FactorValAccess {
public:
    explicit DiskAccess(std::filesystem::path file) : file_(std::move(file)) {}

    // The store is opened anew for each call, so a snapshot shows what other programs have changed
    // since the last one.
    std::optional<std::string> snapshot() override {
        const auto store = FileRecordStore::open(file_);
        if (!store) return std::nullopt;
        return store->readAll(kFactorFileBytes);
    }

    std::unique_ptr<FactorValLock> lock(DataFileFault& fault) override {
        auto locked = LockedDataFile::open(file_, fault);
        if (!locked) return nullptr;
        return std::make_unique<DiskLock>(std::move(*locked));
    }

private:
    std::filesystem::path file_;
};

ChangeOutcome faultResult(DataFileFault fault) {
    switch (fault) {
        case DataFileFault::InUse:
            return ChangeOutcome::InUse;
        case DataFileFault::Write:
            return ChangeOutcome::WriteFailed;
        // Every other fault ends here, so a lock that fails without setting a fault still counts
        // as a failure and not as Done.
        default:
            return ChangeOutcome::ReadFailed;
    }
}

// The file as it is inside a lock.
struct Locked {
    // Null when the file could not be locked; result must be checked before lock or view is used.
    std::unique_ptr<FactorValLock> lock;
    FactorValView view;
    ChangeOutcome result = ChangeOutcome::Done;
};

Locked lockAndRead(FactorValAccess& access) {
    Locked locked;
    DataFileFault fault = DataFileFault::None;
    locked.lock = access.lock(fault);
    if (!locked.lock) {
        locked.result = faultResult(fault);
        return locked;
    }
    const auto bytes = locked.lock->read();
    if (!bytes) {
        locked.result = ChangeOutcome::ReadFailed;
        return locked;
    }
    locked.view = viewOf(std::move(*bytes));
    return locked;
}

// Expects the name in stored form, since just name.size() bytes are compared: a shorter text would
// match any name beginning with it. The range test comes first because compare throws when its
// start lies beyond the bytes.
bool holds(FactorValView& view, int record, std::string_view name) {
    if (record < kFirstFileRecord || record > view.lastRecord) return false;
    return view.bytes.compare(static_cast<std::size_t>(record - 1) * kRecordBytes, name.size(), name) == 0;
}

}  // namespace

std::unique_ptr<FactorValAccess> factorValOnDisk(std::filesystem::path file) {
    return std::make_unique<DiskAccess>(std::move(file));
}

FactorValView viewOf(std::string bytes) {
    FactorValView view;
    view.bytes = std::move(bytes);
    MemoryRecordStore store(view.bytes);
    view.storedCount = readLastRecord(store).value_or(0);  // memory reads never fail
    // The stored number is checked against the size of the file, so later code can rely on
    // lastRecord where storedCount may claim too much.
    view.lastRecord = usableLastRecord(view.storedCount, view.bytes.size());
    return view;
}

int locateFile(FactorValView& view, int record, std::string_view name) {
    const std::string stored = storedName(name);
    // The given record is tried first, so that among files of the same name the chosen one wins.
    // If another program deleted record 3, a file chosen at record 5 is now at 4 and the search
    // below finds it. Record 0 goes straight to the search.
    if (holds(view, record, stored)) return record;
    MemoryRecordStore store(view.bytes);
    return findFileByName(store, view.lastRecord, stored).value_or(0);
}

SaveOutcome saveFactorFile(FactorValAccess& access, int record, std::string_view chosenName,
                           const FactorFile& file) {
    SaveOutcome outcome;
    Locked locked = lockAndRead(access);
    if (locked.result != ChangeOutcome::Done) {
        outcome.result = locked.result;
        return outcome;
    }
    FactorValView& view = locked.view;
    MemoryRecordStore store(view.bytes);
    int target = 0;
    int lastRecord = view.lastRecord;
    if (record == 0) {
        // Asked again under the lock, because another program may have added the name since the
        // user was asked.
        if (locateFile(view, 0, file.name) != 0) {
            outcome.result = ChangeOutcome::NameTaken;
            return outcome;
        }
        if (view.lastRecord >= kMostRecords) {
            outcome.result = ChangeOutcome::Full;
            return outcome;
        }
        // With no files the last-record number may be 0 or 1; max turns both into record 2, so the
        // count record is not overwritten.
        target = std::max(view.lastRecord, kCountRecord) + 1;
        lastRecord = target;
        // The new file and the count record that takes it in reach the disk together.
        writeFileRecord(store, target, file);
        writeLastRecord(store, static_cast<std::int16_t>(target));
    } else {
        // Searched by the name the file was chosen by, as file.name may already be a new one. An
        // overwrite leaves the last-record number as it was.
        target = locateFile(view, record, chosenName);
        if (target == 0) {
            outcome.result = ChangeOutcome::Gone;
            return outcome;
        }
        writeFileRecord(store, target, file);
    }
    if (!locked.lock->replace(view.bytes)) {
        outcome.result =
            locked.lock->replacedUnsynced() ? ChangeOutcome::Unsynced : ChangeOutcome::WriteFailed;
        return outcome;
    }
    outcome.savedRecord = target;
    outcome.lastRecord = lastRecord;
    return outcome;
}

DeleteOutcome deleteFactorFile(FactorValAccess& access, int record, std::string_view storedName) {
    DeleteOutcome outcome;
    Locked locked = lockAndRead(access);
    if (locked.result != ChangeOutcome::Done) {
        outcome.result = locked.result;
        return outcome;
    }
    FactorValView& view = locked.view;
    const int target = locateFile(view, record, storedName);
    if (target == 0) {
        outcome.result = ChangeOutcome::Gone;
        return outcome;
    }
    // The records behind it move up in memory, all in one move, as
    // deleteFileRecord moves them one by one; the file keeps its length, the
    // count record gets the lowered number, and the whole file is written once.
    const int lastRecord = view.lastRecord - 1;
    const auto at = [](int r) { return static_cast<std::size_t>(r - 1) * kRecordBytes; };
    // With last record 5 and target 3, lastRecord is 4 and two records, 4 and 5, move to 3 and 4.
    // When the target is the last record nothing moves. The ranges overlap, which memmove allows
    // and memcpy does not.
    if (target <= lastRecord)
        std::memmove(view.bytes.data() + at(target), view.bytes.data() + at(target + 1),
                     at(lastRecord + 1) - at(target));
    MemoryRecordStore store(view.bytes);
    writeLastRecord(store, static_cast<std::int16_t>(lastRecord));
    if (!locked.lock->replace(view.bytes)) {
        outcome.result =
            locked.lock->replacedUnsynced() ? ChangeOutcome::Unsynced : ChangeOutcome::WriteFailed;
        return outcome;
    }
    outcome.lastRecord = lastRecord;
    return outcome;
}

ChangeOutcome writeCountOnLeaving(FactorValAccess& access) {
    Locked locked = lockAndRead(access);
    if (locked.result != ChangeOutcome::Done) return locked.result;
    FactorValView& view = locked.view;
    if (view.bytes.size() >= kRecordBytes) return ChangeOutcome::Done;  // nothing would change
    MemoryRecordStore store(view.bytes);
    // The number goes back as it was stored, not as the usable lastRecord, so leaving does not
    // alter what the file says.
    writeLastRecord(store, view.storedCount);
    if (locked.lock->replace(view.bytes)) return ChangeOutcome::Done;
    return locked.lock->replacedUnsynced() ? ChangeOutcome::Unsynced : ChangeOutcome::WriteFailed;
}

}  // namespace quendal::factors
