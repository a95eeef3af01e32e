// The cell grid: writes, block copies and text dumps.
#include "platform/cell_screen.h"

#include <cstdio>

#include "platform/cp437.h"

namespace quendal {
namespace {
// Keeps a grid of character and attribute cells that text and raw image bytes are drawn into and
// text dumps are read from. Text passes from the cursor through set, while copyImageBytes changes
// cells directly; both raise version_ only when a cell really differs. Reads outside the grid give
// a shared blank cell and writes there are dropped, so callers may pass any position.
bool inside(int row, int column) {
    return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}
std::size_t indexOf(int row, int column) {
    // Row 1 column 1 gives 0; row 25 column 80 gives 24 * 80 + 79 = 1999, the last cell.
    return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}
const Cell kOutside{};
}  // namespace

CellScreen::CellScreen() {
    clear();
}

const Cell& CellScreen::at(int row, int column) const {
    return inside(row, column) ? cells_[indexOf(row, column)] : kOutside;
}

void CellScreen::set(int row, int column, Cell cell) {
    if (!inside(row, column)) return;
    Cell& target = cells_[indexOf(row, column)];
    if (target != cell) {
        target = cell;
        ++version_;
    }
}

void CellScreen::moveCursor(int row, int column) {
    // Positions off the grid are kept as given. version_ stays as it is, so a cursor move alone
    // does not count as a change.
    cursorRow_ = row;
    cursorColumn_ = column;
}

void CellScreen::write(std::string_view text, std::uint8_t attr) {
    for (char c : text) {
        set(cursorRow_, cursorColumn_, Cell{static_cast<std::uint8_t>(c), attr});
        // The column stops at 81, so clipped text leaves the cursor just past the edge however
        // long it is.
        if (cursorColumn_ <= kScreenColumns) ++cursorColumn_;
    }
}

void CellScreen::writeAt(int row, int column, std::string_view text, std::uint8_t attr) {
    moveCursor(row, column);
    write(text, attr);
}

void CellScreen::copyImageBytes(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) {
        // Byte 161 is odd and belongs to cell 80, so it is the attribute of row 2 column 1. An odd
        // `from` starts in mid-cell and keeps that cell's character.
        const std::size_t cellIndex = i / 2;
        if (cellIndex >= cells_.size()) break;
        Cell cell = cells_[cellIndex];
        if (i % 2 == 0) {
            cell.ch = bytes[i];
        } else {
            cell.attr = bytes[i];
        }
        if (cell != cells_[cellIndex]) {
            cells_[cellIndex] = cell;
            ++version_;
        }
    }
}

void CellScreen::clear() {
    cells_.fill(Cell{});
    cursorRow_ = 1;
    cursorColumn_ = 1;
    ++version_;
}

std::string CellScreen::rowBytes(int row) const {
    std::string out;
    for (int c = 1; c <= kScreenColumns; ++c) out += static_cast<char>(at(row, c).ch);
    return out;
}

std::string CellScreen::rowText(int row) const {
    std::string line;
    int lastNonBlank = 0;
    for (int c = 1; c <= kScreenColumns; ++c) {
        // Byte 0 shows as a blank, so it is trimmed like one.
        if (at(row, c).ch != ' ' && at(row, c).ch != 0) lastNonBlank = c;
    }
    for (int c = 1; c <= lastNonBlank; ++c) appendUtf8(line, cp437ToUnicode(at(row, c).ch));
    return line;
}

std::string CellScreen::toText() const {
    std::string out;
    for (int r = 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenColumns; ++c) appendUtf8(out, cp437ToUnicode(at(r, c).ch));
        if (r < kScreenRows) out += '\n';
    }
    return out;
}

std::string CellScreen::attrDump() const {
    std::string out;
    char hex[3];
    for (int r = 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenColumns; ++c) {
            std::snprintf(hex, sizeof hex, "%02X", at(r, c).attr);
            out += hex;
        }
        out += '\n';
    }
    return out;
}

}  // namespace quendal
