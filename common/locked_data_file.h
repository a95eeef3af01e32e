// Data files that two copies of a program may change at once (TRACK.REC,
// FACTOR.VAL): an operation that reads state it will write back opens the
// file through LockedDataFile, which
//  - takes an exclusive advisory lock on the file (an fcntl lock on the open
//    file description; such locks reach NFS and SMB servers, where flock may
//    stay local to one machine), waiting a short while for another copy;
//  - lets the operation read the file as it is now, inside the lock;
//  - replaces the whole file at once through replaceWhole (file_writing.h):
//    the new bytes go into a temporary file beside it (with the file's mode
//    and owner, locked before anyone can see it), are synced, and the
//    temporary file is renamed over the old one, then the folder is synced.
//    A kill or power cut at any instant leaves the old file or the new one,
//    never a mixture. A symbolic link keeps pointing where it pointed: the
//    file it names is the one replaced.
// A copy waiting for the lock holds the old file's lock when the rename
// lands, so after locking it checks that the path still names the file it
// locked, and locks the new one when not.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_writing.h"

namespace quendal {

// Why a locked operation could not go ahead.
enum class DataFileFault {
    None,
    InUse,  // another program holds the lock
    Read,   // the file could not be opened or read
    Write,  // the new contents could not be written
};

// How long an operation waits for another copy to let go of the file.
inline constexpr std::chrono::milliseconds kLockPatience{1500};

class LockedDataFile {
public:
    // Opens the file for one operation and locks it. A missing file is
    // created empty (and removed again if the operation writes nothing, so
    // a failed operation leaves no file behind). nullopt with the fault
    // when the file is in use, cannot be opened, or is not a regular file.
    static std::optional<LockedDataFile> open(const std::filesystem::path& file, DataFileFault& fault,
                                              std::chrono::milliseconds patience = kLockPatience);

    LockedDataFile(LockedDataFile&& other) noexcept;
    LockedDataFile& operator=(LockedDataFile&&) = delete;
    LockedDataFile(const LockedDataFile&) = delete;
    ~LockedDataFile();

    // The file as it is now, at most its first `limit` bytes (the most its
    // format can use, so that a huge file from elsewhere costs no more
    // memory than a full one); nullopt when it cannot be read.
    std::optional<std::string> read(std::size_t limit = std::string::npos);

    // Replaces the whole file with the bytes, durably (see above). Bytes of
    // the file beyond those that read() took are kept as they were, after
    // the new bytes. False when any step fails; the file is then as it was.
    // The lock stays held, on the new file.
    bool replace(std::string_view bytes);
    // The next replace() keeps none of the bytes past those read() took: the
    // new bytes become the whole file (an import that builds the file anew).
    void dropUnreadBytes() { sizeAtRead_ = readBytes_; }
    // After a replace() that returned false: whether the new file is in
    // place all the same, and only the folder sync after the rename failed
    // (the change may then not survive a power cut).
    bool replacedUnsynced() const { return unsynced_; }

    // The file that is read and replaced (a symbolic link resolved).
    const std::filesystem::path& path() const { return path_; }

    // ---- for tests and benchmarks
    // Called after each step of every replacement; a hook that throws stops
    // the replacement there, as a kill would.
    static void setReplaceHook(std::function<void(ReplaceStep)> hook);
    // Benchmarks time the writes alone; every other run syncs.
    static void setSyncForBenchmarks(bool sync);

private:
    LockedDataFile(int fd, std::filesystem::path path, bool created)
        : fd_(fd), path_(std::move(path)), created_(created) {}

    int fd_ = -1;
    std::filesystem::path path_;
    bool created_ = false;          // this operation created the file empty
    bool unsynced_ = false;         // the last replace renamed but did not sync
    std::uint64_t readBytes_ = 0;   // how much of the file read() took
    std::uint64_t sizeAtRead_ = 0;  // the file's size then
};

}  // namespace quendal
