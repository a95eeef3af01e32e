// The user's data folder: which folder it is, setting it up for the suite,
// the demo disk's fresh copy, and the folder of its data drive.
//
// A data folder holds CONFIG.FIL (written once, when there is none: program
// and data drive both the folder itself), the two screen images and one
// NAME.EXE link per program. The images and links are renewed on every use
// so that they match the installed suite; nothing else is ever overwritten.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/install_layout.h"

namespace quendal::cli {

// CONFIG.FIL of a new data folder (and of the demo disk): programs and data
// on C:, the folder itself, so the suite never asks for a disk swap.
inline constexpr std::string_view kConfigFileName = "CONFIG.FIL";
inline constexpr std::string_view kNewConfiguration = "C:\r\nC:\r\nC:\r\n";

// Reads an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The data folder: `option` (from --data) when given, else $QUENDAL_DATA,
// else $XDG_DATA_HOME/quendal, else $HOME/.local/share/quendal. Empty
// variables and a relative XDG_DATA_HOME count as unset. A relative folder
// is taken from the working folder. nullopt with the reason when none applies.
std::optional<std::filesystem::path> chooseDataFolder(const std::optional<std::string>& option,
                                                      const EnvironmentLookup& environment,
                                                      std::string& problem);

// Creates the folder when needed and sets it up as described above. False
// with the reason when something could not be made.
bool prepareDataFolder(const std::filesystem::path& folder, const InstallLayout& layout,
                       std::string& problem);

// Copies every file of the installed demo disk into `folder` (which exists),
// each copy writable by the user; the installed files are only read.
bool copyDemoDisk(const InstallLayout& layout, const std::filesystem::path& folder, std::string& problem);

// The folder of the data drive that the folder's CONFIG.FIL names (the
// folder itself without a CONFIG.FIL, as the programs read it).
std::filesystem::path dataDriveFolder(const std::filesystem::path& folder);

// The folder of the program drive, read the same way.
std::filesystem::path programDriveFolder(const std::filesystem::path& folder);

}  // namespace quendal::cli
