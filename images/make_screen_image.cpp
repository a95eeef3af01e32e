// Build tool: makes a .SCN screen image file from its text and colour
// sources.  Usage: make-screen-image TEXT COLOURS OUTPUT
// On any fault it prints what and where to stderr, writes nothing and exits 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "images/screen_image_source.h"
#include "options/program_options.h"

namespace {

constexpr std::string_view kUsage = "usage: make-screen-image TEXT COLOURS OUTPUT";
constexpr quendal::ProgramAbout kAbout{
    .name = "make-screen-image",
    .description =
        "make-screen-image TEXT COLOURS OUTPUT: makes a .SCN screen image from its text and\n"
        "colour sources (format in images/README.md). The build uses it for S002.SCN and S004.SCN.",
    .operands = "TEXT COLOURS OUTPUT",
};
constexpr std::uintmax_t kLargestSource = 1 << 20;  // real sources are a few kilobytes

std::optional<std::string> readSource(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestSource) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int fail(const std::string& message) {
    std::cerr << "make-screen-image: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = quendal::readProgramArguments(argc, argv, kAbout);
    if (arguments.exitStatus) return *arguments.exitStatus;
    if (arguments.operands.size() != 3) return fail(std::string(kUsage));
    const std::filesystem::path textPath = arguments.operands[0], colourPath = arguments.operands[1],
                                outPath = arguments.operands[2];
    const auto text = readSource(textPath);
    if (!text) return fail(textPath.string() + ": cannot be read (or larger than 1 MB)");
    const auto colours = readSource(colourPath);
    if (!colours) return fail(colourPath.string() + ": cannot be read (or larger than 1 MB)");

    const auto build = quendal::images::buildScreenImage(*text, *colours);
    if (!build.ok()) return fail(textPath.string() + ", " + colourPath.string() + ": " + build.error);

    // Written beside the target and renamed, so a failed run never leaves half a file.
    const std::filesystem::path partial = outPath.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(build.bytes.data()),
                  static_cast<std::streamsize>(build.bytes.size()));
        if (!out.flush()) {
            std::filesystem::remove(partial);
            return fail(outPath.string() + ": cannot be written");
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, outPath, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return fail(outPath.string() + ": cannot be written");
    }
    return 0;
}
