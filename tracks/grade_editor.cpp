// The grade listing editor: the nine grade codes in one grid column.
#include "tracks/tracks_program.h"

namespace quendal::tracks {
namespace {

// Shows the grade codes in one column and edits them in place in track_, line by line with
// wrap-around, until F1 ends the loop.
constexpr int kGradeCell = 21;

std::string gradeLine(const TrackData& t, int i) {
    return "   " + std::to_string(i) + "  " + t.grade[i];
}

}  // namespace

void TracksProgram::gradeEditor() {
    askForScreenImage();
    module_.showTitleScreen();
    printCell(kGradeCell, "     GRADE");
    for (int i = 1; i <= kGrades; ++i) printCell(kGradeCell + i, gradeLine(track_, i));
    writeKeyHint();
    int n = 1;
    for (;;) {
        n = wrapLine(n);
        // Offset 6 is the width of what gradeLine puts before the code: three blanks, the digit
        // and two blanks.
        const CellEdit edit = editCell(kGradeCell + n, gradeLine(track_, n), 6, track_.grade[n],
                                       static_cast<int>(kGradeWidth), InputClass::Any);
        if (edit.end == CellEdit::End::Done) break;
        if (movedLine(edit, n)) continue;
        if (!edit.text.empty()) track_.grade[n] = fitText(edit.text, kGradeWidth);
        // Printed even when nothing was typed, so the line shows the stored, padded code again.
        printCell(kGradeCell + n, gradeLine(track_, n));
        ++n;
    }
    clearKeyHint();
}

}  // namespace quendal::tracks
