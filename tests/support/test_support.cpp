// Test helpers: temporary folders, files and headless runs.
#include "tests/support/test_support.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace quendal::test_support {

// Gives tests their disk folders, file access, headless runs and golden-screen checks. A
// TempFolder claims a new directory and deletes it when destroyed; the file helpers work on plain
// paths, and matchesGoldenScreen uses them to read or rewrite its expected text. The counter is
// atomic and shared by all TempFolder objects in the process, so no two of them try the same name.
TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    for (;;) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("quendal-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                          std::to_string(rd() % 100000));
        // create_directory returns false when the directory already exists, so a leftover folder
        // is never adopted; the loop tries another name.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
}

// Owner rights are added back first, so a folder that a test made read-only can still be emptied.
// The error_code overloads report errors without throwing, and remove_all deletes symbolic links,
// not their targets.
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

// A file that cannot be opened reads as an empty string, which is why matchesGoldenScreen checks
// for existence first.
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
    // The program must run before handedOverTo is read, as the name is only known afterwards.
    result.status = runProgram(machine, program);
    result.handedOverTo = machine.handedOverTo();
    return result;
}

std::string row(HeadlessMachine& machine, int r) {
    return machine.screen().rowText(r);
}

::testing::AssertionResult matchesGoldenScreen(const CellScreen& screen, std::string_view name) {
    const std::filesystem::path file =
        std::filesystem::path(QUENDAL_GOLDEN_DIR) / (std::string(name) + ".txt");
    const std::string actual = screen.toText() + "\n";
    const char* update = std::getenv("QUENDAL_UPDATE_GOLDEN");
    if (update != nullptr && std::string_view(update) == "1") {
        writeFile(file, actual);
        return ::testing::AssertionSuccess();
    }
    if (!std::filesystem::exists(file)) {
        return ::testing::AssertionFailure()
               << "no golden screen " << file
               << " (run with QUENDAL_UPDATE_GOLDEN=1 to write it); the screen:\n"
               << actual;
    }
    const std::string expected = readFile(file);
    if (expected == actual) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "the screen differs from " << file << "\n";
    std::size_t start = 0;
    std::size_t expectedStart = 0;
    for (int line = 1; line <= kScreenRows; ++line) {
        const std::size_t end = actual.find('\n', start);
        const std::size_t expectedEnd = expected.find('\n', expectedStart);
        const std::string got = actual.substr(start, end - start);
        const std::string want = expectedStart < expected.size()
                                     ? expected.substr(expectedStart, expectedEnd - expectedStart)
                                     : std::string();
        if (got != want)
            failure << "row " << line << " expected |" << want << "|\n       got      |" << got << "|\n";
        // Without this clamp, npos + 1 would wrap to 0 and the walk would start again at the top.
        // Once a text is used up, its remaining rows compare as empty.
        start = end == std::string::npos ? actual.size() : end + 1;
        expectedStart = expectedEnd == std::string::npos ? expected.size() : expectedEnd + 1;
    }
    return failure << "the whole screen:\n" << actual;
}

}  // namespace quendal::test_support
