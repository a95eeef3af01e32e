// Choosing, setting up and copying data folders.
#include "cli/data_folder.h"

#include <system_error>

#include "common/file_writing.h"
#include "common/module.h"
#include "common/shown_text.h"
#include "common/whole_file.h"
#include "platform/disks.h"

namespace quendal::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDataVariable = "QUENDAL_DATA";
constexpr std::string_view kXdgVariable = "XDG_DATA_HOME";
constexpr std::string_view kHomeVariable = "HOME";
constexpr std::string_view kFolderName = "quendal";
constexpr std::string_view kHomeShare = ".local/share";
constexpr std::size_t kLargestSuiteFile = 1 << 20;  // images and demo files are a few kilobytes

std::optional<std::string> variable(const EnvironmentLookup& environment, std::string_view name) {
    const char* value = environment(std::string(name).c_str());
    if (value == nullptr || value[0] == '\0') return std::nullopt;
    return std::string(value);
}

std::string failure(const fs::path& path, const std::error_code& ec) {
    return shownText(path.string(), kLongestShownPath) + ": " + ec.message();
}

// Whether an entry of that name is there in any letter case, a dangling
// link included (the programs find names in any case).
bool entryExists(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(Disks(folder).resolve(name), ec));
}

DrivePrefixes prefixesOf(const fs::path& folder) {
    // Read as the programs read it: what cannot be taken is the default drive.
    return readConfigurationFile(Disks(folder).resolve(kConfigFileName), false).prefixes;
}

bool copyFileOver(const fs::path& from, const fs::path& to, std::string& problem) {
    const WholeFile file = readWholeFile(from, kLargestSuiteFile);
    if (!file.bytes) {
        problem = shownText(from.string(), kLongestShownPath) + ": cannot be read";
        return false;
    }
    return replaceFile(to, *file.bytes, problem);
}

bool makeFolder(const fs::path& folder, std::string& problem) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        problem = failure(folder, ec ? ec : std::make_error_code(std::errc::not_a_directory));
        return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> chooseDataFolder(const std::optional<std::string>& option,
                                         const EnvironmentLookup& environment, std::string& problem) {
    std::optional<fs::path> folder;
    if (option && !option->empty()) {
        folder = *option;
    } else if (const auto data = variable(environment, kDataVariable)) {
        folder = *data;
    } else if (const auto xdg = variable(environment, kXdgVariable); xdg && fs::path(*xdg).is_absolute()) {
        folder = fs::path(*xdg) / std::string(kFolderName);
    } else if (const auto home = variable(environment, kHomeVariable)) {
        folder = fs::path(*home) / std::string(kHomeShare) / std::string(kFolderName);
    } else {
        problem = "no data folder: give --data DIR, or set QUENDAL_DATA or HOME";
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path absolute = fs::absolute(*folder, ec);
    if (ec) {
        problem = failure(*folder, ec);
        return std::nullopt;
    }
    return absolute.lexically_normal();
}

bool prepareDataFolder(const fs::path& folder, const InstallLayout& layout, std::string& problem) {
    if (!makeFolder(folder, problem)) return false;
    if (!entryExists(folder, kConfigFileName) &&
        !replaceFile(folder / std::string(kConfigFileName), kNewConfiguration, problem)) {
        return false;
    }
    // Images and programs go on the program drive that CONFIG.FIL names;
    // MENU.EXE also in the folder itself, where the programs look for it to
    // know the program disk is in.
    const fs::path programs = programDriveFolder(folder);
    if (!makeFolder(programs, problem)) return false;
    for (std::string_view image : kScreenImages) {
        if (!copyFileOver(layout.images / std::string(image), programs / std::string(image), problem))
            return false;
    }
    for (const SuiteProgram& program : kSuitePrograms) {
        const fs::path target = layout.programs / std::string(program.executable);
        if (!replaceLink(programs / std::string(program.entry), target, problem)) return false;
        if (programs != folder && program.entry == kSuitePrograms[0].entry &&
            !replaceLink(folder / std::string(program.entry), target, problem)) {
            return false;
        }
    }
    return syncFolder(folder, problem) && syncFolder(programs, problem);
}

bool copyDemoDisk(const InstallLayout& layout, const fs::path& folder, std::string& problem) {
    std::error_code ec;
    bool any = false;
    for (fs::directory_iterator it(layout.demo, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (!copyFileOver(it->path(), folder / it->path().filename(), problem)) return false;
        any = true;
    }
    if (ec || !any) {
        problem = shownText(layout.demo.string(), kLongestShownPath) + ": the demo disk is not there";
        return false;
    }
    return true;
}

fs::path dataDriveFolder(const fs::path& folder) {
    return Disks(folder).folderOf(prefixesOf(folder).dataDrive);
}

fs::path programDriveFolder(const fs::path& folder) {
    return Disks(folder).folderOf(prefixesOf(folder).programDrive);
}

}  // namespace quendal::cli
