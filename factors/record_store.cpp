// FACTOR.VAL by record number, on disk (POSIX calls) and in memory.
#include "factors/record_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quendal::factors {
namespace {

// Records count from 1. Both stores check this before they call offsetOf, because record 0 would
// give a negative offset.
bool validRecord(long r) {
    return r >= 1 && r <= kMostRecords;
}

// Record 1 starts at byte 0 and record 3 at 2 * kRecordBytes.
off_t offsetOf(long r) {
    return static_cast<off_t>(r - 1) * static_cast<off_t>(kRecordBytes);
}

}  // namespace

std::unique_ptr<FileRecordStore> FileRecordStore::open(const std::filesystem::path& file) {
    // Without blocking: a FIFO of that name is refused, never waited on; a
    // device stays non-blocking, reads at most the file's layout and fails
    // the write (LockedDataFile takes regular files alone).
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    // The second try leaves out O_CREAT, so it opens only a file that already exists; a missing
    // file in a folder that can't be written still gives null.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) ||
        S_ISSOCK(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileRecordStore>(new FileRecordStore(fd));
}

std::unique_ptr<FileRecordStore> FileRecordStore::openForReading(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info {};
    // A folder opens without error under O_RDONLY, so this test is what refuses it.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) ||
        S_ISSOCK(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileRecordStore>(new FileRecordStore(fd));
}

FileRecordStore::~FileRecordStore() {
    ::close(fd_);
}

// Clearing the buffer first is what makes a short or absent record read as zeros. After a read
// error the buffer may hold the front of the record.
bool FileRecordStore::readRecord(long r, RecordBytes& out) {
    out.fill(0);
    if (!validRecord(r)) return false;
    std::size_t got = 0;
    // pread may deliver less than asked, so each round resumes at the bytes still lacking.
    while (got < kRecordBytes) {
        const ssize_t n =
            ::pread(fd_, out.data() + got, kRecordBytes - got, offsetOf(r) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;  // end of file: the rest stays zero
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool FileRecordStore::writeRecord(long r, const RecordBytes& bytes) {
    if (!validRecord(r)) return false;
    std::size_t put = 0;
    while (put < kRecordBytes) {
        const ssize_t n =
            ::pwrite(fd_, bytes.data() + put, kRecordBytes - put, offsetOf(r) + static_cast<off_t>(put));
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop could spin without progress. Bytes put by
        // earlier rounds stay in the file.
        if (n <= 0) return false;
        put += static_cast<std::size_t>(n);
    }
    return true;
}

// Asked of the system on each call, so growth through writeRecord shows at once.
std::uint64_t FileRecordStore::length() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || info.st_size < 0) return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::string> FileRecordStore::readAll(std::size_t limit) const {
    // The minimum is taken in 64 bits, so the default limit npos means the whole file. Bytes
    // appended after this point are not read.
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(length(), limit)), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;  // the file got shorter meanwhile: what is there
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool MemoryRecordStore::readRecord(long r, RecordBytes& out) {
    out.fill(0);
    if (!validRecord(r)) return false;
    const auto from = static_cast<std::size_t>(offsetOf(r));
    const std::size_t size = length();
    // Without the test, size - from would wrap round for a record past the end. With one and a
    // half records stored, record 2 copies half a record and keeps zeros behind it.
    if (from < size) std::memcpy(out.data(), data() + from, std::min(kRecordBytes, size - from));
    return true;
}

// Only ever lengthens the buffer. Resizing may move it, so data() must be called afterwards.
void MemoryRecordStore::growTo(std::size_t size) {
    if (length() >= size) return;
    if (vector_) {
        vector_->resize(size, 0);
    } else {
        string_->resize(size, '\0');
    }
}

bool MemoryRecordStore::writeRecord(long r, const RecordBytes& bytes) {
    if (!validRecord(r)) return false;
    // Starting from 2, two writes succeed and the third stops here, before the buffer grows or
    // changes. A negative count is never lowered, so it never runs out.
    if (writesLeft_ == 0) return false;
    if (writesLeft_ > 0) --writesLeft_;
    const auto from = static_cast<std::size_t>(offsetOf(r));
    growTo(from + kRecordBytes);
    std::memcpy(data() + from, bytes.data(), kRecordBytes);
    return true;
}

}  // namespace quendal::factors
