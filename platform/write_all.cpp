// The write loop shared by everything that writes a file descriptor.
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace quendal {

bool writeAll(int fd, std::string_view bytes, bool (*stopRequested)()) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR && !(stopRequested && stopRequested())) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace quendal
