// The terminal backend's pure mappings: PC attributes to colours and
// monochrome styles, terminal keys to PC keys.
#include <curses.h>
#include <gtest/gtest.h>

#include "platform/terminal_colours.h"
#include "platform/terminal_keys.h"

namespace quendal {
namespace {

// Checks the backend's pure mapping functions against tables of worked cases, without starting a
// curses screen. Attribute bytes go through styleOf in several colour modes, curses key codes
// through keyFromCursesKey and typed code points through keyFromCharacter. The tests share no
// state, so a new case is just one more table row. Here the colour numbering is pinned: PC 12 is 8
// + 4, bright red, and becomes 8 + COLOR_RED.
TEST(TerminalColours, PcColourOrderBecomesCursesOrder) {
    struct Case {
        std::uint8_t pc;
        short curses;
    };
    const Case cases[] = {{0, COLOR_BLACK},    {1, COLOR_BLUE},        {2, COLOR_GREEN},
                          {3, COLOR_CYAN},     {4, COLOR_RED},         {5, COLOR_MAGENTA},
                          {6, COLOR_YELLOW},   {7, COLOR_WHITE},       {9, 8 + COLOR_BLUE},
                          {12, 8 + COLOR_RED}, {14, 8 + COLOR_YELLOW}, {15, 8 + COLOR_WHITE}};
    for (const Case& c : cases) EXPECT_EQ(cursesColourOf(c.pc), c.curses) << "PC colour " << int(c.pc);
}

// The low four bits of an attribute are the foreground, bits 4 to 6 the background and bit 7
// blink. So 0x1F is foreground 15 on background 1: 8 + COLOR_WHITE on COLOR_BLUE with sixteen
// colours, but with eight the intensity bit turns into bold on plain COLOR_WHITE.
TEST(TerminalColours, ColourModes) {
    struct Case {
        std::uint8_t attr;
        ColourMode mode;
        TerminalStyle style;
    };
    auto colour = [](std::uint8_t fg, std::uint8_t bg, bool bold = false, bool blink = false) {
        TerminalStyle s;
        s.coloured = true, s.fg = fg, s.bg = bg, s.bold = bold, s.blink = blink;
        return s;
    };
    const Case cases[] = {
        {0x07, ColourMode::Colours16, colour(COLOR_WHITE, COLOR_BLACK)},
        {0x1F, ColourMode::Colours16, colour(8 + COLOR_WHITE, COLOR_BLUE)},
        {0x4E, ColourMode::Colours16, colour(8 + COLOR_YELLOW, COLOR_RED)},
        {0x8C, ColourMode::Colours16, colour(8 + COLOR_RED, COLOR_BLACK, false, true)},
        {0x1F, ColourMode::Colours8, colour(COLOR_WHITE, COLOR_BLUE, true)},
        {0xF4, ColourMode::Colours8, colour(COLOR_RED, COLOR_WHITE, false, true)},
        {0x30, ColourMode::Colours8, colour(COLOR_BLACK, COLOR_CYAN)},
    };
    for (const Case& c : cases) EXPECT_EQ(styleOf(c.attr, c.mode), c.style) << std::hex << int(c.attr);
}

// Blank wins over the other flags: 0x88 has the intensity and blink bits set, yet neither is
// expected. Coloured attributes such as 0x1F and 0x44 show as normal text, neither reversed nor
// underlined, and 0x1F keeps its intensity as bold.
TEST(TerminalColours, MonochromeAsAMonochromeAdapterShowsIt) {
    struct Case {
        std::uint8_t attr;
        bool blank, reverse, underline, bold, blink;
    };
    const Case cases[] = {
        {0x00, true, false, false, false, false},  {0x08, true, false, false, false, false},
        {0x88, true, false, false, false, false},  {0x07, false, false, false, false, false},
        {0x0F, false, false, false, true, false},  {0x70, false, true, false, false, false},
        {0x78, false, true, false, true, false},   {0xF0, false, true, false, false, true},
        {0x01, false, false, true, false, false},  {0x09, false, false, true, true, false},
        {0x1F, false, false, false, true, false},  {0x87, false, false, false, false, true},
        {0x44, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const TerminalStyle s = styleOf(c.attr, ColourMode::Monochrome);
        SCOPED_TRACE(::testing::Message() << "attribute " << std::hex << int(c.attr));
        EXPECT_FALSE(s.coloured);
        EXPECT_EQ(s.blank, c.blank);
        EXPECT_EQ(s.reverse, c.reverse);
        EXPECT_EQ(s.underline, c.underline);
        EXPECT_EQ(s.bold, c.bold);
        EXPECT_EQ(s.blink, c.blink);
    }
}

// Cursor and function keys become extended keys carrying the PC scan code; F5, for example, is 58
// + 5 = 63. Backspace and Enter become plain characters instead, and F11 and mouse events give no
// key.
TEST(TerminalKeys, FunctionKeysBecomeScanCodes) {
    struct Case {
        int curses;
        Key key;
    };
    const Case cases[] = {
        {KEY_UP, Key::extended(72)},    {KEY_DOWN, Key::extended(80)},      {KEY_LEFT, Key::extended(75)},
        {KEY_RIGHT, Key::extended(77)}, {KEY_HOME, Key::extended(71)},      {KEY_END, Key::extended(79)},
        {KEY_PPAGE, Key::extended(73)}, {KEY_NPAGE, Key::extended(81)},     {KEY_IC, Key::extended(82)},
        {KEY_DC, Key::extended(83)},    {KEY_F(1), Key::extended(59)},      {KEY_F(5), Key::extended(63)},
        {KEY_F(10), Key::extended(68)}, {KEY_BACKSPACE, Key::character(8)}, {KEY_ENTER, Key::character(13)},
        {KEY_F(11), Key::none()},       {KEY_MOUSE, Key::none()},
    };
    for (const Case& c : cases) EXPECT_EQ(keyFromCursesKey(c.curses), c.key) << "curses key " << c.curses;
}

// Characters beyond ASCII become their code page 437 byte, so é gives 0x82, while the euro sign
// has no place in that page and gives no key. Both DEL and backspace must arrive as 8, and both
// line feed and carriage return as 13.
TEST(TerminalKeys, TypedCharacters) {
    struct Case {
        char32_t ch;
        Key key;
    };
    const Case cases[] = {
        {U'a', Key::character('a')},  {U' ', Key::character(' ')},  {U'\b', Key::character(8)},
        {0x7F, Key::character(8)},    {U'\r', Key::character(13)},  {U'\n', Key::character(13)},
        {0x1B, Key::character(27)},   {U'\t', Key::character(9)},   {U'é', Key::character(0x82)},
        {U'£', Key::character(0x9C)}, {U'█', Key::character(0xDB)}, {U'ß', Key::character(0xE1)},
        {U'€', Key::none()},          {0x00, Key::none()},          {0x1F600, Key::none()},
    };
    for (const Case& c : cases) EXPECT_EQ(keyFromCharacter(c.ch), c.key) << "U+" << std::hex << int(c.ch);
}

}  // namespace
}  // namespace quendal
