// Test helpers: temporary folders, files and headless runs.
#include "tests/support/test_support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

namespace quendal::testing {

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    for (;;) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("quendal-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                          std::to_string(rd() % 100000));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void putMenuExe(const std::filesystem::path& folder) {
    writeFile(folder / "MENU.EXE", "MENU");
}

RunResult runHeadless(HeadlessMachine& machine, void (*program)(Machine&)) {
    RunResult result;
    result.status = runProgram(machine, program);
    result.handedOverTo = machine.handedOverTo();
    return result;
}

std::string row(HeadlessMachine& machine, int r) {
    return machine.screen().rowText(r);
}

}  // namespace quendal::testing
