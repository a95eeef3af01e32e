// Drawing the grid through curses.
#include "platform/terminal_painter.h"

#include <curses.h>

#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace quendal {
namespace {

constexpr const char* kTooSmallStart = "Quendal needs a terminal of at least 80 x 24; this one is ";
constexpr const char* kTooSmallEnd = ". Please enlarge it.";

// Line drawing from the terminal's alternate character set, for terminals
// without UTF-8; the rest of code page 437 gets its ASCII stand-in. Each
// entry: the code page 437 codes, then the curses ACS letter they share.
struct AcsGlyph {
    std::string_view codes;
    char acs;
};
constexpr AcsGlyph kAcsGlyphs[] = {
    {"\xB3\xBA", 'x'},
    {"\xC4\xCD", 'q'},
    {"\xDA\xC9\xD5\xD6", 'l'},
    {"\xBF\xBB\xB7\xB8", 'k'},
    {"\xC0\xC8\xD3\xD4", 'm'},
    {"\xD9\xBC\xBD\xBE", 'j'},
    {"\xC3\xCC\xC6\xC7", 't'},
    {"\xB4\xB9\xB5\xB6", 'u'},
    {"\xC2\xCB\xD1\xD2", 'w'},
    {"\xC1\xCA\xCF\xD0", 'v'},
    {"\xC5\xCE\xD7\xD8", 'n'},
    {"\xB0\xB1\xB2", 'a'},
    {"\xDB", '0'},
    {"\xF8", 'f'},
    {"\xF1", 'g'},
    {"\xF2", 'z'},
    {"\xF3", 'y'},
    {"\xE3", '{'},
    {"\x9C", '}'},
    {"\x07\xF9\xFA", '~'},
};

chtype asciiGlyph(std::uint8_t byte) {
    for (const AcsGlyph& glyph : kAcsGlyphs) {
        if (glyph.codes.find(static_cast<char>(byte)) != std::string_view::npos)
            return NCURSES_ACS(glyph.acs);
    }
    return static_cast<chtype>(static_cast<unsigned char>(cp437ToAscii(byte)));
}

}  // namespace

TerminalPainter::TerminalPainter(bool utf8, ColourMode mode) : utf8_(utf8), mode_(mode) {}

bool TerminalPainter::fits() const {
    return COLS >= kMinimumColumns && LINES >= kMinimumRows;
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
    if (!frontValid_) erase();
    const int rows = LINES < kScreenRows ? LINES : kScreenRows;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= kScreenColumns; ++c) {
            const Cell cell = screen.at(r, c);
            Cell& shown = front_[(r - 1) * kScreenColumns + (c - 1)];
            if (frontValid_ && shown == cell) continue;
            drawCell(r, c, cell);
            shown = cell;
        }
    }
    frontValid_ = true;
    shownVersion_ = screen.version();
    refresh();
}

void TerminalPainter::showTooSmall() {
    erase();
    const std::string text =
        std::string(kTooSmallStart) + std::to_string(COLS) + " x " + std::to_string(LINES) + kTooSmallEnd;
    attrset(A_NORMAL);
    // Broken between words to the terminal's width.
    int row = 0;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > COLS) {
            mvaddstr(row++, 0, line.c_str());
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    mvaddstr(row, 0, line.c_str());
    refresh();
    tooSmallShown_ = true;
    frontValid_ = false;
}

short TerminalPainter::pairOf(std::uint8_t fg, std::uint8_t bg) {
    // Pair 0 is the terminal's white on black, which is light grey on black.
    if (fg == COLOR_WHITE && bg == COLOR_BLACK) return 0;
    short& pair = pairs_[(fg & 0x0F) * 8 + (bg & 0x07)];
    if (pair == 0 && nextPair_ < COLOR_PAIRS && init_pair(nextPair_, fg, bg) == OK) pair = nextPair_++;
    return pair;
}

void TerminalPainter::drawCell(int row, int column, Cell cell) {
    const TerminalStyle style = styleOf(cell.attr, mode_);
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
        mvadd_wch(row - 1, column - 1, &wide);
    } else {
        mvaddch(row - 1, column - 1, asciiGlyph(glyph) | attrs | COLOR_PAIR(pair));
    }
}

}  // namespace quendal
