// Writing every byte to a file descriptor, through short writes and
// interrupted ones: the one loop that the printer, the data files and the
// command's own files share.
#pragma once

#include <string_view>

namespace quendal {

// True once every byte is written. A write interrupted by a signal is tried
// again, unless stopRequested says the run must stop (a reader that blocks
// the write may never read again). On failure errno says why.
bool writeAll(int fd, std::string_view bytes, bool (*stopRequested)() = nullptr);

}  // namespace quendal
