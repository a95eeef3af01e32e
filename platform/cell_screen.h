// The 80 x 25 cell grid that every program draws into. It is the single
// source of truth for what the user sees; a backend only presents it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quendal {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr std::uint8_t kDefaultAttr = 0x07;  // light grey on black

class CellScreen {
public:
    CellScreen();

    // Cells are addressed by row 1..25 and column 1..80; anything outside is ignored.
    const Cell& at(int row, int column) const;
    // The 80 cells of one row (1..25).
    std::span<const Cell, kScreenColumns> row(int r) const {
        return std::span<const Cell, kScreenColumns>(cells_.data() + (r - 1) * kScreenColumns,
                                                     kScreenColumns);
    }
    void set(int row, int column, Cell cell);

    // The text cursor: where the next write starts.
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    void moveCursor(int row, int column);

    // Writes bytes (code page 437) at the cursor with one attribute and moves
    // the cursor right. Never wraps or scrolls: text past column 80 is clipped.
    void write(std::string_view text, std::uint8_t attr = kDefaultAttr);
    // Moves the cursor to row, column and writes the text there.
    void writeAt(int row, int column, std::string_view text, std::uint8_t attr = kDefaultAttr);

    // Copies screen-image bytes (character, attribute pairs from row 1 column 1)
    // starting at byte offset `from` onto the grid; the cursor does not move.
    void copyImageBytes(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t count);

    // Blank cells in the default colours everywhere, cursor at row 1 column 1.
    void clear();

    // 25 lines of text, code page 437 shown as UTF-8, each line 80 glyphs, joined by '\n'.
    std::string toText() const;
    // One line of the grid as UTF-8 (row 1..25), trailing blanks removed.
    std::string rowText(int row) const;
    // The raw code page 437 bytes of one row (80 bytes).
    std::string rowBytes(int row) const;
    // 25 lines of 80 attribute bytes in hex pairs, for tests where colours matter.
    std::string attrDump() const;

    // Bumped on every change, so a backend can tell quickly that nothing changed.
    std::uint64_t version() const { return version_; }

private:
    std::array<Cell, kScreenRows * kScreenColumns> cells_{};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    std::uint64_t version_ = 0;
};

}  // namespace quendal
