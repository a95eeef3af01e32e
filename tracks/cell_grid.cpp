// The list grid's cells: printing a cell and editing one in place, moving
// between lines, the key hint line of the editors, and the menus drawn in
// the dialog area.
#include "tracks/tracks_program.h"

namespace quendal::tracks {
namespace {

constexpr std::size_t kCellWidth = 14;
constexpr int kHintRow = 24, kHintColumn = 3;
constexpr std::size_t kHintClearWidth = 78;

}  // namespace

void TracksProgram::printCell(int n, std::string_view text) {
    module_.screen().writeAt(cellRow(n), cellColumn(n), fitText(text, kCellWidth));
}

CellEdit TracksProgram::editCell(int n, std::string_view lineText, int fieldOffset,
                                 std::string_view defaultText, int fieldLength, InputClass inputClass) {
    printCell(n, lineText);
    for (;;) {
        const FieldResult answer =
            module_.readField(cellRow(n), cellColumn(n), fieldOffset, fieldLength, inputClass, defaultText);
        // A key code wins over typed text, which is dropped: the line is
        // printed again so that it does not go on showing the dropped text
        // in place of the value that stays.
        if (answer.extendedKey != 0 && !answer.fieldText.empty()) printCell(n, lineText);
        switch (answer.extendedKey) {
            case 0:
                return {CellEdit::End::Text, answer.fieldText};
            case scan::kUp:
                return {CellEdit::End::Up, {}};
            case scan::kDown:
                return {CellEdit::End::Down, {}};
            case scan::kF1:
                return {CellEdit::End::Done, {}};
            default:
                break;  // another key: read the field again
        }
    }
}

void TracksProgram::writeKeyHint() {
    module_.screen().writeAt(kHintRow, kHintColumn, "F1-Done");
}

void TracksProgram::clearKeyHint() {
    module_.screen().writeAt(kHintRow, 1, std::string(kHintClearWidth, ' '));
}

void TracksProgram::drawMenu(std::string_view heading, std::string_view firstItem,
                             std::span<const std::string_view> others) {
    module_.showLowerScreenImage();
    module_.row = 15;
    module_.centreLine(heading);
    module_.row = 17;
    module_.centreLine(firstItem);
    for (std::string_view item : others) {
        ++module_.row;
        module_.printAtColumn(item);
    }
}

bool movedLine(const CellEdit& edit, int& n) {
    if (edit.end == CellEdit::End::Up) --n;
    if (edit.end == CellEdit::End::Down) ++n;
    return edit.end == CellEdit::End::Up || edit.end == CellEdit::End::Down;
}

// Lines 1..9 of the editors wrap around at both ends.
int wrapLine(int n) {
    if (n > 9) return 1;
    if (n < 1) return 9;
    return n;
}

}  // namespace quendal::tracks
