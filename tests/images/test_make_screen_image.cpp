// The build tool as the build runs it, and the images the build made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "images/screen_image_source.h"
#include "tests/support/test_support.h"

namespace quendal::images {
namespace {

using quendal::test_support::readFile;
using quendal::test_support::TempFolder;
using quendal::test_support::writeFile;

// Exercises the image tool from outside, as a separate process started through the shell, and
// judges it by exit status, error text and the file it leaves. A test writes its text and colour
// sources into a temporary folder, passes their paths to runTool and reads the result back from
// that folder. The last test starts no process: it compares images already on disk with a
// conversion done in memory.
struct ToolRun {
    int status = 0;
    std::string errors;
};

ToolRun runTool(const TempFolder& folder, const std::string& arguments) {
    const auto errors = folder / "stderr.txt";
    const std::string command =
        std::string("'") + QUENDAL_MAKE_SCREEN_IMAGE + "' " + arguments + " 2>'" + errors.string() + "'";
    // The raw value is a wait status, not an exit code, so it is decoded before use. A run that
    // did not exit normally gives -1, which matches neither the 0 nor the 1 the tests expect.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(errors)};
}

std::string repeatLines(int count, const std::string& line) {
    std::string out;
    for (int i = 0; i < count; ++i) out += line + "\n";
    return out;
}

TEST(MakeScreenImage, WritesA3840ByteFile) {
    TempFolder folder;
    writeFile(folder / "a.txt", "═▀\n" + repeatLines(23, "x"));
    writeFile(folder / "a.colours", "k = 1e\n--\nk\n" + repeatLines(23, ""));
    const ToolRun run = runTool(folder, (folder / "a.txt").string() + " " + (folder / "a.colours").string() +
                                            " " + (folder / "A.SCN").string());
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string bytes = readFile(folder / "A.SCN");
    ASSERT_EQ(bytes.size(), 3840u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xCD);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x1E);
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xDF);
    // The colour row holds one key, so the second cell falls back to 07.
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0x07);
    // Row 24 begins at byte 23 x 80 x 2 = 3680.
    EXPECT_EQ(bytes[3680], 'x');
}

TEST(MakeScreenImage, RefusesBadSourcesWithAMessageAndWritesNothing) {
    TempFolder folder;
    writeFile(folder / "good.txt", repeatLines(24, ""));
    writeFile(folder / "good.colours", "--\n" + repeatLines(24, ""));
    writeFile(folder / "bad.txt", repeatLines(3, "") + "\x80\x80\n" + repeatLines(20, ""));
    writeFile(folder / "bad.colours", "--\n" + repeatLines(24, "?"));
    const std::string good = (folder / "good.txt").string(), goodColours = (folder / "good.colours").string();
    const std::string out = (folder / "OUT.SCN").string();
    struct Case {
        std::string arguments;
        const char* message;
    } cases[] = {
        {(folder / "bad.txt").string() + " " + goodColours + " " + out, "text line 4: not valid UTF-8"},
        {good + " " + (folder / "bad.colours").string() + " " + out, "colours line 2: column 1 uses a key"},
        {(folder / "missing.txt").string() + " " + goodColours + " " + out, "cannot be read"},
        {good + " " + goodColours + " " + (folder / "no-such-dir" / "X.SCN").string(), "cannot be written"},
        {good + " " + goodColours, "usage:"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(folder, c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.arguments << ": " << run.errors;
        // The cases share one folder, so a file written to this path by one case would also fail
        // those after it.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.arguments;
    }
}

TEST(MakeScreenImage, TheBuildMadeBothImagesFromTheirSources) {
    for (const char* name : {"S002", "S004"}) {
        std::string lower = name;
        lower[0] = 's';
        const std::string source = std::string(QUENDAL_IMAGE_SOURCES) + "/" + lower;
        // Same converter, fed straight from the sources: a difference means the built file is
        // stale or came from other input.
        const ImageBuild expected =
            buildScreenImage(readFile(source + ".txt"), readFile(source + ".colours"));
        ASSERT_TRUE(expected.ok()) << expected.error;
        const std::string built = readFile(std::string(QUENDAL_BUILT_IMAGES) + "/" + name + ".SCN");
        EXPECT_EQ(built, std::string(expected.bytes.begin(), expected.bytes.end())) << name;
    }
}

}  // namespace
}  // namespace quendal::images
