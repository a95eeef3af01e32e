// Random access to FACTOR.VAL by record number. The file backend opens the
// real file; the memory backend holds the bytes in a buffer (for fuzzing and
// for tests that inject failures). Both read the same way: bytes beyond the
// end of the file read as zero, so a record past the end is a defined empty
// record (a name of twenty zero bytes, race count 0, values 0).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "factors/factor_record.h"

namespace quendal::factors {

class RecordStore {
public:
    virtual ~RecordStore() = default;
    // Record r (from 1). False only on a read error, never for a record past the end.
    virtual bool readRecord(long r, RecordBytes& out) = 0;
    // False when the record could not be written in full.
    virtual bool writeRecord(long r, const RecordBytes& bytes) = 0;
    // Current length of the file in bytes.
    virtual std::uint64_t length() const = 0;
};

// FACTOR.VAL on disk, open for the life of the object.
class FileRecordStore : public RecordStore {
public:
    // Opens the file for reading and writing, creating it empty when it does not
    // exist; a file that may only be read is opened for reading (its writes then
    // fail). Null when the file cannot be opened at all or is a folder.
    static std::unique_ptr<FileRecordStore> open(const std::filesystem::path& file);
    // Opens an existing file for reading only; null when there is none, it
    // cannot be read, or it is a folder.
    static std::unique_ptr<FileRecordStore> openForReading(const std::filesystem::path& file);
    ~FileRecordStore() override;
    FileRecordStore(const FileRecordStore&) = delete;
    FileRecordStore& operator=(const FileRecordStore&) = delete;

    bool readRecord(long r, RecordBytes& out) override;
    bool writeRecord(long r, const RecordBytes& bytes) override;
    std::uint64_t length() const override;
    // The file in one read, at most its first `limit` bytes; nullopt on a read error.
    std::optional<std::string> readAll(std::size_t limit = std::string::npos) const;

private:
    explicit FileRecordStore(int fd) : fd_(fd) {}
    int fd_;
};

// The file's bytes in memory, in a byte vector or a string. writesBeforeFailure < 0:
// writes never fail; otherwise that many writes succeed and every later one fails.
class MemoryRecordStore : public RecordStore {
public:
    explicit MemoryRecordStore(std::vector<std::uint8_t>& bytes, int writesBeforeFailure = -1)
        : vector_(&bytes), writesLeft_(writesBeforeFailure) {}
    explicit MemoryRecordStore(std::string& bytes, int writesBeforeFailure = -1)
        : string_(&bytes), writesLeft_(writesBeforeFailure) {}

    bool readRecord(long r, RecordBytes& out) override;
    bool writeRecord(long r, const RecordBytes& bytes) override;
    std::uint64_t length() const override { return vector_ ? vector_->size() : string_->size(); }

private:
    std::uint8_t* data() {
        return vector_ ? vector_->data() : reinterpret_cast<std::uint8_t*>(string_->data());
    }
    void growTo(std::size_t size);

    std::vector<std::uint8_t>* vector_ = nullptr;
    std::string* string_ = nullptr;
    int writesLeft_;
};

}  // namespace quendal::factors
