// How a PC text attribute (bits 0-3 foreground, 4-6 background, 7 blink)
// is shown on a terminal: the colour numbers in curses order and the
// character attributes. The one place where PC colour order (1 blue,
// 4 red) is turned into curses order (1 red, 4 blue). Kept free of curses
// so that tests can call it directly.
#pragma once

#include <cstdint>

namespace quendal {

enum class ColourMode : std::uint8_t {
    Colours16,   // a palette of 16 or more: bright foregrounds are colours 8-15
    Colours8,    // 8 colours: bright foregrounds are the dark colour in bold
    Monochrome,  // no colours (or NO_COLOR): as a PC monochrome adapter shows attributes
};

struct TerminalStyle {
    bool coloured = false;  // fg and bg below are meaningful
    std::uint8_t fg = 7;    // curses colour number, 0-15
    std::uint8_t bg = 0;    // curses colour number, 0-7
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    bool blank = false;  // the cell shows as a blank whatever its character
    friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

// The curses colour number of a PC colour 0-15 (intensity bit kept).
constexpr std::uint8_t cursesColourOf(std::uint8_t pcColour) {
    const auto pc = static_cast<std::uint8_t>(pcColour & 0x0F);
    return static_cast<std::uint8_t>(((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8));
}

TerminalStyle styleOf(std::uint8_t attr, ColourMode mode);

}  // namespace quendal
