// Build tool: makes a .SCN screen image file from its text and colour
// sources.  Usage: make-screen-image TEXT COLOURS OUTPUT
// On any fault it prints what and where to stderr, writes nothing and exits 1.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "common/file_writing.h"
#include "common/whole_file.h"
#include "images/screen_image_source.h"
#include "options/program_options.h"

namespace {

constexpr quendal::ProgramAbout kAbout{
    .name = "make-screen-image",
    .description =
        "make-screen-image TEXT COLOURS OUTPUT: makes a .SCN screen image from its text and\n"
        "colour sources (format in images/README.md). The build uses it for S002.SCN and S004.SCN.",
    .operands = "TEXT COLOURS OUTPUT",
};
constexpr std::size_t kLargestSource = 1 << 20;  // real sources are a few kilobytes

// A source whole, or the message that says why not.
std::optional<std::string> readSource(const std::filesystem::path& path, std::string& problem) {
    quendal::WholeFile source = quendal::readWholeFile(path, kLargestSource);
    if (source.bytes) return std::move(source.bytes);
    problem = path.string() + ": " +
              (source.fault == quendal::WholeFileFault::Unreadable ? "" : "cannot be read: ") +
              source.problem;
    return std::nullopt;
}

int fail(const std::string& message) {
    std::cerr << "make-screen-image: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = quendal::readProgramArguments(argc, argv, kAbout);
    if (arguments.exitStatus) return *arguments.exitStatus;
    if (arguments.operands.size() != 3) return fail("usage: make-screen-image TEXT COLOURS OUTPUT");
    const std::filesystem::path textPath = arguments.operands[0], colourPath = arguments.operands[1],
                                outPath = arguments.operands[2];
    std::string problem;
    const auto text = readSource(textPath, problem);
    if (!text) return fail(problem);
    const auto colours = readSource(colourPath, problem);
    if (!colours) return fail(problem);

    const auto build = quendal::images::buildScreenImage(*text, *colours);
    if (!build.ok()) return fail(textPath.string() + ", " + colourPath.string() + ": " + build.error);

    // Written beside the target and renamed, so a failed run never leaves half a file.
    const std::string_view bytes(reinterpret_cast<const char*>(build.bytes.data()), build.bytes.size());
    if (!quendal::replaceFile(outPath, bytes, problem)) return fail(outPath.string() + ": cannot be written");
    return 0;
}
