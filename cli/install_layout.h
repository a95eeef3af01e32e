// Where the quendal command finds what it sets up a data folder with: the
// programs, the screen images and the demo disk, always relative to its own
// executable, so that nothing installed refers back to a build or source tree.
//
//   installed:   PREFIX/bin/quendal
//                PREFIX/libexec/quendal/{title,menu,betting,tracks,factors}
//                PREFIX/share/quendal/{S002.SCN,S004.SCN}
//                PREFIX/share/quendal/demo/   (race files, TRACK.REC, FACTOR.VAL, CONFIG.FIL)
//   build tree:  BUILD/bin/quendal beside the programs, BUILD/images, BUILD/demo-disk
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quendal::cli {

// The folders below the prefix, as the install rules lay them out.
inline constexpr std::string_view kProgramsBelowPrefix = "libexec/quendal";
inline constexpr std::string_view kShareBelowPrefix = "share/quendal";
inline constexpr std::string_view kDemoBelowShare = "demo";

// A program of the suite: the name MENU and the programs start it by, and
// the installed executable.
struct SuiteProgram {
    std::string_view entry;       // "MENU.EXE"
    std::string_view executable;  // "menu"
};
inline constexpr std::array<SuiteProgram, 5> kSuitePrograms{{
    {"MENU.EXE", "menu"},
    {"TITLE.EXE", "title"},
    {"BETTING.EXE", "betting"},
    {"TRACKS.EXE", "tracks"},
    {"FACTORS.EXE", "factors"},
}};
inline constexpr std::array<std::string_view, 2> kScreenImages{"S002.SCN", "S004.SCN"};
inline constexpr std::string_view kTitleProgram = "title";

struct InstallLayout {
    std::filesystem::path programs;
    std::filesystem::path images;
    std::filesystem::path demo;
};

// The layout beside the executable: the installed one when
// BIN/../libexec/quendal holds the programs, else the build tree's. nullopt
// with the reason when the programs are in neither place.
std::optional<InstallLayout> layoutBeside(const std::filesystem::path& executable, std::string& problem);

// This process's own executable (symbolic links resolved).
std::filesystem::path ownExecutable();

}  // namespace quendal::cli
