// Locked, whole-file replacement of the data files that programs change.
#include "common/locked_data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

#include "common/file_lock.h"
#include "common/file_writing.h"
#include "platform/write_all.h"

namespace quendal {
namespace {

constexpr std::chrono::milliseconds kLockRetry{20};

std::function<void(ReplaceStep)>& replaceHook() {
    static std::function<void(ReplaceStep)> hook;
    return hook;
}

bool& syncEnabled() {
    static bool enabled = true;
    return enabled;
}

void reached(ReplaceStep step) {
    if (replaceHook()) replaceHook()(step);
}

// Closes the descriptor of a file that a rename has just replaced. The last
// close of a replaced file frees its blocks and cached pages, which takes
// milliseconds for a file of a few megabytes; nothing waits for it, so it is
// done beside the program rather than before the operation reports success.
void closeReplaced(int fd) {
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);  // no thread to be had: close it here
    }
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file a path names once symbolic links are followed; the path itself
// when it names nothing yet.
std::filesystem::path resolved(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path target = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
    return ec || target.empty() ? file : target;
}

}  // namespace

void LockedDataFile::setReplaceHook(std::function<void(ReplaceStep)> hook) {
    replaceHook() = std::move(hook);
}

void LockedDataFile::setSyncForBenchmarks(bool sync) {
    syncEnabled() = sync;
}

std::optional<LockedDataFile> LockedDataFile::open(const std::filesystem::path& file, DataFileFault& fault,
                                                   std::chrono::milliseconds patience) {
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    bool unsupported = false;
    for (;;) {
        const std::filesystem::path path = resolved(file);
        bool created = false;
        // Without blocking: a FIFO or device of that name is refused below, never waited on.
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            created = fd >= 0;
            if (fd < 0 && errno == EEXIST) continue;  // another copy created it first
        }
        if (fd < 0) {
            fault = errno == EACCES || errno == EPERM || errno == EROFS ? DataFileFault::Write
                                                                        : DataFileFault::Read;
            return std::nullopt;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            fault = DataFileFault::Read;
            return std::nullopt;
        }
        if (!tryLockWhole(fd, unsupported)) {
            const int error = errno;
            ::close(fd);
            if (error != EAGAIN && error != EACCES && error != EINTR) {
                fault = DataFileFault::Read;
                return std::nullopt;
            }
            if (std::chrono::steady_clock::now() >= giveUpAt) {
                fault = DataFileFault::InUse;
                return std::nullopt;
            }
            std::this_thread::sleep_for(kLockRetry);
            continue;
        }
        // Another copy may have renamed a new file over the one locked here
        // while this one waited: then lock the new one.
        struct stat named {};
        if (::stat(path.c_str(), &named) != 0 || !sameFile(named, opened)) {
            ::close(fd);
            continue;
        }
        if (created && syncEnabled()) syncFolder(path.parent_path());
        fault = DataFileFault::None;
        return LockedDataFile(fd, path, created);
    }
}

LockedDataFile::LockedDataFile(LockedDataFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), created_(other.created_) {
    other.fd_ = -1;
}

LockedDataFile::~LockedDataFile() {
    if (fd_ < 0) return;
    if (created_) {
        // Created for an operation that wrote nothing: leave no empty file.
        struct stat st {};
        if (::fstat(fd_, &st) == 0 && st.st_size == 0) ::unlink(path_.c_str());
    }
    ::close(fd_);  // releases the lock
}

std::optional<std::string> LockedDataFile::read(std::size_t limit) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, limit)), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;  // the file got shorter: what is there
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    readBytes_ = done;
    sizeAtRead_ = size;
    return bytes;
}

namespace {

// Copies the old file's bytes from `from` to its end onto the end of `to`.
bool copyTail(int from, std::uint64_t offset, std::uint64_t end, int to) {
    std::string chunk(64 * 1024, '\0');
    while (offset < end) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), end - offset));
        const ssize_t n = ::pread(from, chunk.data(), want, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;  // the file got shorter: what is there
        if (!writeAll(to, std::string_view(chunk.data(), static_cast<std::size_t>(n)))) return false;
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

}  // namespace

bool LockedDataFile::replace(std::string_view bytes) {
    unsynced_ = false;
    const bool keepTail = sizeAtRead_ > readBytes_;
    ReplaceSteps steps;
    steps.prepare = [this](int fd) {
        struct stat old {};
        if (::fstat(fd_, &old) == 0) {
            ::fchmod(fd, old.st_mode & 07777);
            // Only root may give a file away; a user's own file keeps its owner anyway.
            if (::fchown(fd, old.st_uid, old.st_gid) != 0 && old.st_uid != ::geteuid()) {
                return false;  // the replacement would change hands: keep the file as it is
            }
        }
        bool unsupported = false;
        return tryLockWhole(fd, unsupported);  // nobody else knows this file yet
    };
    if (keepTail) steps.append = [this](int fd) { return copyTail(fd_, readBytes_, sizeAtRead_, fd); };
    steps.reached = reached;
    steps.keep = [&](int fd) {
        // The new file is in place; its descriptor carries the lock from here.
        closeReplaced(fd_);
        fd_ = fd;
        created_ = false;
        // The new file is the new bytes, then the kept tail.
        sizeAtRead_ = bytes.size() + (keepTail ? sizeAtRead_ - readBytes_ : 0);
        readBytes_ = bytes.size();
    };
    steps.sync = syncEnabled();
    int error = 0;
    const Replaced replaced = replaceWhole(path_, bytes, steps, error);
    unsynced_ = replaced == Replaced::Unsynced;
    return replaced == Replaced::Yes;
}

}  // namespace quendal
