/*
 * Checks how a Module puts screen images, centred and wrapped text, and messages on the 80-column
 * screen, and text on the printer. Images go in two steps: loadScreenImage fills a buffer in the
 * module, and a separate call copies all or part of it to the screen. Text calls share the
 * module's row and column, so one call's position is the starting point of the next. The tests
 * read the results from the screen cells, the image buffer and the machine's list of printed
 * lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "betting/betting_profile.h"
#include "common/module.h"
#include "tests/support/test_support.h"

namespace quendal {
namespace {

using test_support::TempFolder;
using test_support::writeFile;

// An image is pairs of bytes, character first and attribute second, so even indexes hold ch and
// odd ones attr.
std::string imageOf(std::uint8_t ch, std::uint8_t attr, std::size_t size = kImageBytes) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(i % 2 == 0 ? ch : attr);
    return bytes;
}

// screen refers into machine and must be declared after it.
struct ConsoleTest : ::testing::Test {
    TempFolder folder;
    HeadlessMachine machine{folder.path()};
    Module module{machine, kBettingProfile};
    CellScreen& screen = machine.screen();
};

// The column is (80 - length) / 2 rounded down, with 2 as the floor: 1 gives 39, 75 gives 2, and
// 200, longer than the row, still gives 2 instead of a negative column.
TEST(Centring, ColumnIsHalfTheRestButNeverBelowTwo) {
    struct Case {
        std::size_t length;
        int column;
    } cases[] = {{0, 40}, {1, 39}, {18, 31}, {20, 30}, {75, 2}, {76, 2}, {79, 2}, {200, 2}};
    for (const Case& c : cases) EXPECT_EQ(Module::centredColumn(c.length), c.column) << c.length;
}

TEST_F(ConsoleTest, ImageCopyLeavesRow24AndTheLastAttributeOfRow23) {
    // These two cells are set before the copy so that anything written past its end would show.
    screen.set(24, 5, Cell{'Z', 0x4E});
    screen.set(23, 80, Cell{'Q', 0x1F});
    writeFile(folder / "S004.SCN", imageOf(0xB0, 0x17));
    module.loadScreenImage(module.programFile("S004.SCN"));
    module.showScreenImage();
    EXPECT_EQ(screen.at(1, 1), (Cell{0xB0, 0x17}));
    EXPECT_EQ(screen.at(23, 79), (Cell{0xB0, 0x17}));
    EXPECT_EQ(screen.at(23, 80), (Cell{0xB0, 0x1F}));  // character copied, attribute kept
    EXPECT_EQ(screen.at(24, 5), (Cell{'Z', 0x4E}));
}

// Rows 13 and 14 start with the same cell, so the difference afterwards marks where the copy
// begins.
TEST_F(ConsoleTest, LowerImageRestoresRows14To23Only) {
    writeFile(folder / "S002.SCN", imageOf('#', 0x1E));
    module.loadScreenImage(module.programFile("S002.SCN"));
    screen.set(13, 1, Cell{'k', 7});
    screen.set(14, 1, Cell{'k', 7});
    module.showLowerScreenImage();
    EXPECT_EQ(screen.at(13, 1), (Cell{'k', 7}));
    EXPECT_EQ(screen.at(14, 1), (Cell{'#', 0x1E}));
}

TEST_F(ConsoleTest, ShorterImageReplacesOnlyTheBytesItHolds) {
    writeFile(folder / "FULL.SCN", imageOf('A', 0x1F));
    writeFile(folder / "SHORT.SCN", imageOf('b', 0x02, 100));
    module.loadScreenImage(folder / "FULL.SCN");
    module.loadScreenImage(folder / "SHORT.SCN");
    // The short image fills indexes 0 to 99, ending on an attribute byte; from 100 on the first
    // image remains.
    EXPECT_EQ(module.imageBuffer()[98], 'b');
    EXPECT_EQ(module.imageBuffer()[99], 0x02);
    EXPECT_EQ(module.imageBuffer()[100], 'A');
}

TEST_F(ConsoleTest, BadImageFilesAreSilentlyIgnoredOrTruncated) {
    std::filesystem::create_directory(folder / "DIR.SCN");
    writeFile(folder / "EMPTY.SCN", "");
    writeFile(folder / "HUGE.SCN", std::string(1 << 20, '\x5A'));
    module.loadScreenImage(folder / "MISSING.SCN");
    module.loadScreenImage(folder / "DIR.SCN");
    module.loadScreenImage(folder / "EMPTY.SCN");
    EXPECT_EQ(module.imageBuffer(), (std::array<std::uint8_t, kImageBytes>{}));
    // One byte over 1 MB is ignored, while a file of exactly 1 MB is taken and cut to the buffer.
    // The good file comes last because it fills the buffer that the earlier checks expect to be
    // zero.
    writeFile(folder / "HUGER.SCN", std::string((1 << 20) + 1, '\x5A'));
    module.loadScreenImage(folder / "HUGER.SCN");
    EXPECT_EQ(module.imageBuffer(), (std::array<std::uint8_t, kImageBytes>{})) << "beyond 1 MB";
    module.loadScreenImage(folder / "HUGE.SCN");
    EXPECT_EQ(module.imageBuffer()[kImageBytes - 1], 0x5A);
}

TEST_F(ConsoleTest, TitleScreenWithoutImageIsBlackWithTheTitle) {
    screen.set(5, 5, Cell{'x', 0x4F});
    module.showTitleScreen();
    EXPECT_EQ(screen.at(5, 5), (Cell{0, 0}));
    // The title has 27 characters, so it starts at column 26, which is index 25 in the row's
    // bytes.
    EXPECT_EQ(screen.rowBytes(2).substr(25, 27), "Quendal -- Betting Analysis");
    EXPECT_EQ(module.row, 2);
    EXPECT_EQ(module.column, 26);
}

TEST_F(ConsoleTest, TextPlacement) {
    module.row = 3;
    module.centreLine(std::string(79, 'w'));
    EXPECT_EQ(screen.at(3, 2).ch, 'w');
    EXPECT_EQ(screen.at(3, 80).ch, 'w');
    EXPECT_EQ(screen.at(3, 1).ch, ' ');

    module.row = 5;
    module.centreLine(std::string(18, 'a'));
    module.row = 6;
    // Only the row was changed, so the text starts at column 31, where the 18 characters before it
    // were centred.
    module.printAtColumn("item");
    EXPECT_EQ(screen.rowBytes(6).substr(30, 4), "item");

    module.printCentred(std::string(20, 'p'));
    ASSERT_EQ(machine.printed().size(), 1u);
    EXPECT_EQ(machine.printed()[0], std::string(29, ' ') + std::string(20, 'p'));
}

// Seven items and their gaps take 75 characters, and the first line keeps one blank more, 76. The
// rest, from index 75, is 22 characters and is centred at column 29, index 28.
TEST_F(ConsoleTest, WrappedTextBreaksAtDoubleBlanks) {
    std::string text;
    for (int i = 0; i < 9; ++i) text += (i ? "  " : "") + std::string(9, static_cast<char>('a' + i));
    ASSERT_EQ(text.size(), 97u);
    module.row = 9;
    module.showWrapped(text);
    EXPECT_EQ(module.row, 10);
    EXPECT_EQ(screen.rowBytes(9).substr(1, 76), text.substr(0, 76));
    EXPECT_EQ(screen.rowBytes(10).substr(28, 22), text.substr(75));

    module.printWrapped(text);
    ASSERT_EQ(machine.printed().size(), 2u);
    EXPECT_EQ(machine.printed()[0], " " + text.substr(0, 76));
    EXPECT_EQ(machine.printed()[1], std::string(28, ' ') + text.substr(75));

    // Text of blanks alone writes nothing and does not move the row on.
    module.row = 12;
    module.showWrapped("      ");
    EXPECT_EQ(module.row, 12);
    EXPECT_EQ(screen.rowText(12), "");
}

TEST_F(ConsoleTest, WrappedItemLongerThanALineIsCut) {
    module.row = 1;
    module.showWrapped(std::string(100, 'x'));
    EXPECT_EQ(module.row, 2);
    EXPECT_EQ(screen.rowBytes(2).substr(28, 22), std::string(22, 'x'));
}

TEST_F(ConsoleTest, MessageWaitsForAKeyOnRow22) {
    machine.addKeys("q");
    module.showMessage("Invalid selections");
    EXPECT_EQ(screen.rowText(20).substr(30), "Invalid selections");
    // The prompt is centred as 17 characters, with the place for the key counted in, and the key
    // is echoed there as a capital.
    EXPECT_EQ(screen.rowBytes(22).substr(30, 17), "Press any key...Q");
    EXPECT_TRUE(machine.scriptUsedUp());
}

}  // namespace
}  // namespace quendal
