// Reading a regular file whole, within a limit, without ever blocking.
#include "common/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace quendal {

std::string sizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

WholeFile readWholeFile(const std::filesystem::path& file, std::size_t largest) {
    WholeFile result;
    auto fail = [&](WholeFileFault fault, std::string problem) {
        result.fault = fault;
        result.problem = std::move(problem);
        return result;
    };
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return fail(WholeFileFault::Missing, "no such file");
        if (error == ENOTDIR)
            return fail(WholeFileFault::Missing, "no such file (a part of the path is not a folder)");
        return fail(WholeFileFault::Unreadable, std::string("cannot be read: ") + std::strerror(error));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(WholeFileFault::Unreadable, std::string("cannot be read: ") + std::strerror(error));
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(fd);
        return fail(WholeFileFault::Folder, "is a folder, not a file");
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(WholeFileFault::NotRegular, "is not a regular file (a FIFO, a device or a socket)");
    }
    const std::string tooLarge = "is larger than " + sizeText(largest) + ", the most this file can hold";
    if (static_cast<std::uintmax_t>(status.st_size) > largest) {
        ::close(fd);
        return fail(WholeFileFault::TooLarge, tooLarge);
    }
    // The size read may differ from the size seen (a file still growing):
    // the limit holds on what is read.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::array<char, 65536> chunk;
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return fail(WholeFileFault::Unreadable, std::string("cannot be read: ") + std::strerror(error));
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > largest) {
            ::close(fd);
            return fail(WholeFileFault::TooLarge, tooLarge);
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace quendal
