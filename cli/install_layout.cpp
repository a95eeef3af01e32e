// Finding the installed or built programs, images and demo disk.
#include "cli/install_layout.h"

#include <system_error>

#include "common/shown_text.h"

namespace quendal::cli {
namespace {

namespace fs = std::filesystem;

bool holdsTitle(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / std::string(kTitleProgram), ec);
}

}  // namespace

std::optional<InstallLayout> layoutBeside(const fs::path& executable, std::string& problem) {
    const fs::path bin = executable.parent_path();
    const fs::path prefix = bin.parent_path();
    const fs::path installed = prefix / std::string(kProgramsBelowPrefix);
    if (holdsTitle(installed)) {
        const fs::path share = prefix / std::string(kShareBelowPrefix);
        return InstallLayout{installed, share, share / std::string(kDemoBelowShare)};
    }
    if (holdsTitle(bin)) return InstallLayout{bin, prefix / "images", prefix / "demo-disk"};
    problem = "the Quendal programs are not installed beside this command (looked in " +
              shownText(installed.string(), kLongestShownPath) + " and " +
              shownText(bin.string(), kLongestShownPath) + ")";
    return std::nullopt;
}

fs::path ownExecutable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self;
}

}  // namespace quendal::cli
