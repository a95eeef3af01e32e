// Writing the files the quendal command puts in a folder so that a kill at
// any instant leaves the old file or the new one, never half of one: the
// bytes go to a new hidden temporary file of their own beside the target
// (readable by everyone once in place), are synced, and the temporary file
// is renamed over the target; then the folder is synced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quendal {

// False with the reason in `problem` when any step fails; the target is
// then as it was and no temporary file is left.
bool replaceFile(const std::filesystem::path& target, std::string_view bytes, std::string& problem);

// Makes a new file holding the bytes, synced and readable by everyone; an
// entry of that name already there (a leftover) is removed first. False
// with the reason when any step fails; no file is then left.
bool writeSyncedFile(const std::filesystem::path& file, std::string_view bytes, std::string& problem);

// Points `link` at `target` (a symbolic link), replacing whatever entry of
// that name there was, through a temporary link and a rename.
bool replaceLink(const std::filesystem::path& link, const std::filesystem::path& target,
                 std::string& problem);

// Removes a file if it is there; false only when it is there and stays.
bool removeFile(const std::filesystem::path& file, std::string& problem);

// Syncs a folder, so that the renames and removals in it survive a power cut
// (common's syncFolder, with the reason when it fails).
bool syncFolder(const std::filesystem::path& folder, std::string& problem);

// The whole of a small file; nullopt when it is not a regular file, is
// larger than `largest` bytes, or cannot be read.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::uintmax_t largest);

}  // namespace quendal
