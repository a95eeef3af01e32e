// Helpers for tests: a temporary folder as the disks, file helpers and
// headless runs of whole programs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/module.h"
#include "platform/headless_machine.h"

namespace quendal::test_support {

// A fresh folder under the system's temp folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& file, std::string_view bytes);
std::string readFile(const std::filesystem::path& file);

// A non-empty MENU.EXE in the folder, so the program-disk check passes.
void putMenuExe(const std::filesystem::path& folder);

// The outcome of a headless program run.
struct RunResult {
    int status = 0;
    std::string handedOverTo;
};

// Runs a program's main function on the machine until it hands over or the script ends.
RunResult runHeadless(HeadlessMachine& machine, void (*program)(Machine&));

// Row text of the machine's screen (UTF-8, trailing blanks removed).
std::string row(HeadlessMachine& machine, int r);

// Compares the whole screen (CellScreen::toText) with the golden file
// tests/golden/NAME.txt. With QUENDAL_UPDATE_GOLDEN=1 in the environment the
// file is written instead (and the check passes), so a deliberate layout
// change is one run away; review the diff before committing it.
::testing::AssertionResult matchesGoldenScreen(const CellScreen& screen, std::string_view name);

}  // namespace quendal::test_support
