// PC text attributes to terminal styles.
#include "platform/terminal_colours.h"

namespace quendal {

TerminalStyle styleOf(std::uint8_t attr, ColourMode mode) {
    const int fg = attr & 0x07;
    const int bg = (attr >> 4) & 0x07;
    const bool bright = (attr & 0x08) != 0;
    TerminalStyle style;
    style.blink = (attr & 0x80) != 0;

    if (mode == ColourMode::Monochrome) {
        // A monochrome adapter knows only these cases; every other
        // combination is shown as normal text.
        if (fg == 0 && bg == 0) {
            style.blank = true;  // 0x00, 0x08, 0x80, 0x88
            style.blink = false;
            return style;
        }
        if (fg == 0 && bg == 7) {
            style.reverse = true;
        } else if (fg == 1 && bg == 0) {
            style.underline = true;
        }
        style.bold = bright;
        return style;
    }

    style.coloured = true;
    style.bg = cursesColourOf(static_cast<std::uint8_t>(bg));
    if (mode == ColourMode::Colours16) {
        style.fg = cursesColourOf(static_cast<std::uint8_t>(attr & 0x0F));
    } else {
        style.fg = cursesColourOf(static_cast<std::uint8_t>(fg));
        style.bold = bright;
    }
    return style;
}

}  // namespace quendal
