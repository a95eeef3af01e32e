// Presents the cell grid on the curses screen: a front buffer of what the
// terminal shows, so that only changed cells are written, and nothing at all
// when the grid has not changed since the last presentation. The grid stands
// centred on a terminal larger than it; a smaller one shows a message.
#pragma once

#include <array>
#include <cstdint>

#include "platform/cell_screen.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_layout.h"

namespace quendal {

class TerminalPainter {
public:
    TerminalPainter(bool utf8, ColourMode mode);

    // Brings the terminal up to date with the grid.
    void present(const CellScreen& screen);
    // The terminal's size changed: draw everything anew at the next present.
    void sizeChanged();
    // Paint every cell again at the next present, clearing the terminal first
    // (for a screen garbled by another program's output).
    void repaintAll();
    // Whether the terminal is large enough to show the grid.
    bool fits() const;

private:
    void drawCell(int row, int column, Cell cell);
    short pairOf(std::uint8_t fg, std::uint8_t bg);
    TerminalStyle styleToDraw(Cell cell) const;
    void showTooSmall();

    bool utf8_;
    ColourMode mode_;
    std::array<Cell, kScreenRows * kScreenColumns> front_{};
    bool frontValid_ = false;  // front_ holds what the terminal shows
    bool tooSmallShown_ = false;
    GridPlacement place_;  // where the grid stands on the terminal
    std::uint64_t shownVersion_ = 0;
    std::array<short, 16 * 8> pairs_{};  // curses pair of (fg, bg); 0: not yet made
    short nextPair_ = 1;
};

}  // namespace quendal
