// The write loop shared by everything that writes a file descriptor.
#include "platform/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace quendal {

bool writeAll(int fd, std::string_view bytes, bool (*stopRequested)()) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR && !(stopRequested && stopRequested())) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A non-blocking descriptor whose reader is behind: wait for it,
            // but not for ever.
            pollfd ready{fd, POLLOUT, 0};
            const int got = ::poll(&ready, 1, kWritePatienceMs);
            if (got > 0 || (got < 0 && errno == EINTR && !(stopRequested && stopRequested()))) continue;
            if (got == 0) errno = EAGAIN;
            return false;
        }
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace quendal
