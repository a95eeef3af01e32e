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

TEST(Cp437Text, Utf8RoundTripAndRefusals) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    // Every byte but 0 comes back from its glyph; 0 reads as a blank.
    EXPECT_EQ(utf8ToCp437(cp437TextToUtf8(all)), all);
    EXPECT_EQ(utf8ToCp437(cp437TextToUtf8(std::string(1, '\0'))), " ");
    EXPECT_EQ(utf8ToCp437("Jos\xC3\xA9 Pe\xC3\xB1"
                          "a \xC3\xBC"),
              "Jos\x82 Pe\xA4"
              "a \x81");
    const char* refused[] = {"tab\there", "\x1B[2J",  "\xE2\x82\xAC",  // a control, ESC, the euro sign
                             "\xC3",      "\xC0\xAF", "\xED\xA0\x80",
                             "\xFF"};  // cut short, overlong, surrogate, bad lead
    for (const char* text : refused) EXPECT_EQ(utf8ToCp437(text), std::nullopt) << text;
}

}  // namespace
}  // namespace quendal
