// The presence rule for data files.
#include "common/data_files.h"

#include <system_error>

namespace quendal {

std::optional<std::uintmax_t> fileLength(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    return size;
}

bool presentRemovingEmpty(const std::filesystem::path& file) {
    const auto length = fileLength(file);
    if (!length) return false;
    if (*length > 0) return true;
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return false;
}

}  // namespace quendal
