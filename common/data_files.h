// The presence rule for data files, and small whole-file helpers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quendal {

// A data file is present when it exists and is longer than zero bytes.
// An existing empty file is deleted. Folders and other non-files count as absent.
bool presentRemovingEmpty(const std::filesystem::path& file);

// Length of a regular file, or nullopt when it is missing or not a file.
std::optional<std::uintmax_t> fileLength(const std::filesystem::path& file);

}  // namespace quendal
