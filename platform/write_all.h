// Writing every byte to a file descriptor, through short writes and
// interrupted ones: the one loop that the printer, the data files and the
// command's own files share.
#pragma once

#include <string_view>

namespace quendal {

// How long a write waits for a non-blocking descriptor (a FIFO) to take
// more bytes before it fails.
inline constexpr int kWritePatienceMs = 5000;

// True once every byte is written. A write interrupted by a signal is tried
// again, unless stopRequested says the run must stop (a reader that blocks
// the write may never read again). A non-blocking descriptor that takes no
// bytes for kWritePatienceMs fails the write (EAGAIN). On failure errno
// says why.
bool writeAll(int fd, std::string_view bytes, bool (*stopRequested)() = nullptr);

}  // namespace quendal
