// Durable replacement of files and links, and small whole-file reads.
#include "common/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "common/locked_data_file.h"
#include "common/shown_text.h"
#include "platform/write_all.h"

namespace quendal {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kFileMode = 0644;

// The temporary link beside a link that is replaced.
fs::path temporaryBeside(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".partial");
}

std::string failure(const fs::path& file, int error) {
    return shownText(file.string(), kLongestShownPath) + ": " + std::strerror(error);
}

}  // namespace

bool replaceFile(const fs::path& target, std::string_view bytes, std::string& problem) {
    // A temporary file of its own, made new (never an entry already there, nor
    // where a symbolic link points), so that two runs at once cannot mix.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        problem = failure(target, errno);
        return false;
    }
    const fs::path partial = pattern;
    // mkostemp makes the file for its owner alone; these files are for every reader.
    ::fchmod(fd, kFileMode);
    // The reason is the errno of the call that failed, taken before close or
    // unlink can change it.
    auto fail = [&](int error) {
        problem = failure(target, error);
        ::unlink(partial.c_str());
        return false;
    };
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    if (::close(fd) != 0) return fail(errno);
    if (::rename(partial.c_str(), target.c_str()) != 0) return fail(errno);
    return syncFolder(target.parent_path(), problem);
}

bool writeSyncedFile(const fs::path& file, std::string_view bytes, std::string& problem) {
    ::unlink(file.c_str());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        problem = failure(file, errno);
        return false;
    }
    ::fchmod(fd, kFileMode);  // whatever the umask
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        problem = failure(file, errno);
        ::close(fd);
        ::unlink(file.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        problem = failure(file, errno);
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

bool replaceLink(const fs::path& link, const fs::path& target, std::string& problem) {
    const fs::path partial = temporaryBeside(link);
    ::unlink(partial.c_str());
    if (::symlink(target.c_str(), partial.c_str()) != 0 || ::rename(partial.c_str(), link.c_str()) != 0) {
        problem = failure(link, errno);
        ::unlink(partial.c_str());
        return false;
    }
    return true;
}

bool removeFile(const fs::path& file, std::string& problem) {
    if (::unlink(file.c_str()) == 0 || errno == ENOENT) return true;
    problem = failure(file, errno);
    return false;
}

bool syncFolder(const fs::path& folder, std::string& problem) {
    if (syncFolder(folder)) return true;
    problem = failure(folder, errno);
    return false;
}

std::optional<std::string> readSmallFile(const fs::path& file, std::uintmax_t largest) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > largest) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // read() turns a read error into badbit (a stream iterator would throw),
    // and the limit holds even for a file that grows while it is read.
    std::string bytes;
    std::array<char, 8192> chunk;
    while (in) {
        in.read(chunk.data(), chunk.size());
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > largest) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace quendal
