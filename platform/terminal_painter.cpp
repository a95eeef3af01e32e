// Drawing the grid through curses.
#include "platform/terminal_painter.h"

#include <curses.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/terminal_layout.h"

namespace quendal {

TerminalPainter::TerminalPainter(bool utf8, ColourMode mode) : utf8_(utf8), mode_(mode) {}

bool TerminalPainter::fits() const {
    return gridFits(COLS, LINES);
}

void TerminalPainter::sizeChanged() {
    frontValid_ = false;
    tooSmallShown_ = false;
}

void TerminalPainter::repaintAll() {
    sizeChanged();
    clearok(curscr, TRUE);
}

void TerminalPainter::present(const CellScreen& screen) {
    if (frontValid_ && screen.version() == shownVersion_) return;
    if (!fits()) {
        if (!tooSmallShown_) showTooSmall();
        return;
    }
    if (!frontValid_) {
        erase();
        place_ = placeGrid(COLS, LINES);
    }
    const int rows = std::min(kScreenRows, LINES - place_.rowOffset);
    int lastRow = 0, lastColumn = 0;
    for (int r = 1; r <= rows; ++r) {
        const auto cells = screen.row(r);
        Cell* const shownRow = front_.data() + (r - 1) * kScreenColumns;
        if (frontValid_ && std::equal(cells.begin(), cells.end(), shownRow)) continue;
        for (int c = 1; c <= kScreenColumns; ++c) {
            const Cell cell = cells[static_cast<std::size_t>(c - 1)];
            Cell& shown = shownRow[c - 1];
            if (frontValid_ && shown == cell) continue;
            drawCell(r, c, cell);
            shown = cell;
            lastRow = r, lastColumn = c;
        }
    }
    frontValid_ = true;
    shownVersion_ = screen.version();
    // The (hidden) cursor is parked on the last cell drawn: the next change
    // of the same cell, such as a blink toggle, then needs no cursor
    // movement before it, and goes out in one write.
    if (lastRow > 0) move(place_.rowOffset + lastRow - 1, place_.columnOffset + lastColumn - 1);
    refresh();
}

void TerminalPainter::showTooSmall() {
    erase();
    attrset(A_NORMAL);
    int row = 0;
    for (const std::string& line : tooSmallMessage(COLS, LINES)) mvaddnstr(row++, 0, line.c_str(), COLS);
    refresh();
    tooSmallShown_ = true;
    frontValid_ = false;
}

short TerminalPainter::pairOf(std::uint8_t fg, std::uint8_t bg) {
    // Pair 0 is white on black (light grey on black, PC attribute 7): the
    // colours curses erases with, so that runs of blanks in it go out as
    // clears of the line rather than as blanks.
    if (fg == COLOR_WHITE && bg == COLOR_BLACK) return 0;
    short& pair = pairs_[(fg & 0x0F) * 8 + (bg & 0x07)];
    if (pair == 0 && nextPair_ < COLOR_PAIRS && init_pair(nextPair_, fg, bg) == OK) pair = nextPair_++;
    return pair;
}

TerminalStyle TerminalPainter::styleToDraw(Cell cell) const {
    TerminalStyle style = styleOf(cell.attr, mode_);
    // A blank shows only its background. On black it is drawn in the
    // colours curses erases with (pair 0), so that the terminal is sent no
    // change of colours for it and runs of such blanks can be cleared.
    const bool blank = cell.ch == ' ' || cell.ch == 0 || style.blank;
    if (blank && style.coloured && style.bg == COLOR_BLACK) {
        style.fg = COLOR_WHITE;
        style.bold = false;
        style.blink = false;
    }
    return style;
}

void TerminalPainter::drawCell(int row, int column, Cell cell) {
    const TerminalStyle style = styleToDraw(cell);
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.blink) attrs |= A_BLINK;
    if (style.reverse) attrs |= A_REVERSE;
    if (style.underline) attrs |= A_UNDERLINE;
    const short pair = style.coloured ? pairOf(style.fg, style.bg) : 0;
    const std::uint8_t glyph = style.blank ? ' ' : cell.ch;
    if (utf8_) {
        const wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(glyph)), L'\0'};
        cchar_t wide;
        setcchar(&wide, text, attrs, pair, nullptr);
        mvadd_wch(place_.rowOffset + row - 1, place_.columnOffset + column - 1, &wide);
    } else {
        // Without UTF-8 every glyph has a printable ASCII stand-in.
        const auto ascii = static_cast<chtype>(static_cast<unsigned char>(cp437ToAscii(glyph)));
        mvaddch(place_.rowOffset + row - 1, place_.columnOffset + column - 1,
                ascii | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
    }
}

}  // namespace quendal
