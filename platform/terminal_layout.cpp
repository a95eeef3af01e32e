// Grid placement and the too-small message.
#include "platform/terminal_layout.h"

#include <algorithm>
#include <string_view>

#include "platform/cell_screen.h"

namespace quendal {
namespace {

// Decides whether and where the grid stands on a terminal, and words the message for one too
// small. The message is first gathered as unbreakable units, single words or whole sizes, then
// packed greedily into lines.
std::string sizeText(int columns, int rows) {
    return std::to_string(columns) + " x " + std::to_string(rows);
}

// Appends the words of a text, each a unit that is never broken.
void addWords(std::vector<std::string>& units, std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) units.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

bool gridFits(int columns, int rows) {
    return columns >= kMinimumColumns && rows >= kMinimumRows;
}

GridPlacement placeGrid(int columns, int rows) {
    GridPlacement place;
    // Zero offsets also result for an exact fit, so only gridFits tells the two cases apart.
    if (!gridFits(columns, rows)) return place;
    // Halves round down: 101 x 30 gives column offset 10 and row offset 2.
    place.columnOffset = (columns - kScreenColumns) / 2;
    place.rowOffset = std::max(0, (rows - kScreenRows) / 2);
    return place;
}

std::vector<std::string> tooSmallMessage(int columns, int rows) {
    std::vector<std::string> units;
    addWords(units, "Quendal needs a terminal of at least");
    // The semicolon joins the size's unit, so it cannot wrap alone.
    units.push_back(sizeText(kMinimumColumns, kMinimumRows) + ";");
    addWords(units, "this one is");
    units.push_back(sizeText(columns, rows) + ".");
    addWords(units, "Please enlarge it.");

    std::vector<std::string> lines;
    std::string line;
    for (const std::string& unit : units) {
        // The 1 counts the joining space. A unit wider than the terminal still gets its own,
        // overlong line.
        if (!line.empty() && static_cast<int>(line.size() + 1 + unit.size()) > columns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + unit;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace quendal
