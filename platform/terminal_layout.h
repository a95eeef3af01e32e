// Where the 80 x 25 grid stands on a terminal of any size, and the message
// shown in its place on a terminal too small for it. Free of curses so that
// tests can call it directly.
#pragma once

#include <string>
#include <vector>

namespace quendal {

// The smallest terminal the programs fit: rows 1 to 24 are all they write.
inline constexpr int kMinimumColumns = 80;
inline constexpr int kMinimumRows = 24;

// Whether a terminal of this size shows the grid.
bool gridFits(int columns, int rows);

// Terminal lines and columns (0-based) before grid row 1 and column 1: the
// grid stands centred on a larger terminal, and at the top left of an 80 x 24
// or 80 x 25 one.
struct GridPlacement {
    int rowOffset = 0;
    int columnOffset = 0;
    friend bool operator==(const GridPlacement&, const GridPlacement&) = default;
};
GridPlacement placeGrid(int columns, int rows);

// The too-small message broken into lines of at most `columns` characters,
// between words only and never inside a size such as "80 x 24", so that it
// reads whole down to a terminal of 20 x 5.
std::vector<std::string> tooSmallMessage(int columns, int rows);

}  // namespace quendal
