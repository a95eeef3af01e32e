#include <gtest/gtest.h>

#include "platform/cell_screen.h"
#include "platform/cp437.h"

namespace quendal {
namespace {

TEST(Cp437, EveryCodeHasAPrintableGlyph) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
    } cases[] = {{0x01, 0x263A}, {0x07, 0x2022}, {0x0A, 0x25D9}, {0x0D, 0x266A}, {0x1B, 0x2190},
                 {'A', 'A'},     {0x7F, 0x2302}, {0xB3, 0x2502}, {0xC9, 0x2554}, {0xDB, 0x2588},
                 {0xDC, 0x2584}, {0xDF, 0x2580}, {0xE1, 0x00DF}, {0xFF, 0x00A0}};
    for (const Case& c : cases) EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
    for (int b = 1; b < 256; ++b) {
        const char32_t cp = cp437ToUnicode(static_cast<std::uint8_t>(b));
        EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) << "control glyph for " << b;
        const char ascii = cp437ToAscii(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << b;
    }
    EXPECT_EQ(cp437ToUtf8(0xC4), "\u2500");
}

TEST(CellScreen, WritesClipAtColumn80AndNeverWrap) {
    CellScreen screen;
    screen.moveCursor(3, 78);
    screen.write("abcdef", 0x1E);
    EXPECT_EQ(screen.at(3, 80), (Cell{'c', 0x1E}));
    EXPECT_EQ(screen.at(4, 1), (Cell{' ', 0x07}));
    EXPECT_EQ(screen.rowText(3), std::string(77, ' ') + "abc");
    screen.set(0, 0, Cell{'x', 1});  // outside: ignored
    screen.set(26, 81, Cell{'x', 1});
}

TEST(CellScreen, TextDumpShowsControlBytesAsGlyphs) {
    CellScreen screen;
    screen.moveCursor(1, 1);
    screen.write("\x1b[2J\x07");
    EXPECT_EQ(screen.rowText(1), "\u2190[2J\u2022");
    EXPECT_EQ(screen.toText().find('\x1b'), std::string::npos);
    const std::uint64_t before = screen.version();
    screen.moveCursor(1, 1);
    screen.write("\x1b");  // same cell again: nothing changed
    EXPECT_EQ(screen.version(), before);
}

}  // namespace
}  // namespace quendal
