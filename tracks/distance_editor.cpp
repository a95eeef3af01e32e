// The track record section: the grid of the nine distances with their
// labels, record times and lengths, its menu, and the three editing loops.
#include "tracks/track_values.h"
#include "tracks/tracks_program.h"

namespace quendal::tracks {
namespace {

// Edits the labels, record times and lengths of the current track directly in track_. The section
// menu picks one of the three columns, and one shared loop then walks its lines until F1 returns
// to the menu. The typed text goes through the parsers of track_values, and a refused value leaves
// the stored one as it was.
constexpr std::string_view kOtherItems[] = {"2  -  Change Distance Records", "3  -  Change Distance Length",
                                            "4  -  Return to Menu"};
constexpr std::string_view kOptions = "123";
constexpr char kReturnOption = '4';

// Each column takes ten cells, a heading and nine lines, so line i is at the heading's cell plus
// i: distance 5 is in cells 16, 26 and 36.
constexpr int kLabelCell = 11, kRecordCell = 21, kLengthCell = 31;

std::string labelLine(const TrackData& t, int i) {
    return "  " + std::to_string(i) + " " + t.distanceText[i];
}
std::string recordLine(const TrackData& t, int i) {
    return " " + t.distanceText[i] + "  " + formatRecord(t.distanceRecord[i]);
}
std::string lengthLine(const TrackData& t, int i) {
    return " " + t.distanceText[i] + "  " + formatLength(t.distanceLength[i]);
}

}  // namespace

void TracksProgram::distanceEditor() {
    askForScreenImage();
    module_.showTitleScreen();
    drawDistanceGrid();
    distanceSectionMenu();
}

void TracksProgram::drawDistanceGrid() {
    printCell(kLabelCell, "   DISTANCE");
    printCell(kRecordCell, " DIST  RECORD");
    printCell(kLengthCell, " DIST  LENGTH");
    for (int i = 1; i <= kDistances; ++i) {
        printCell(kLabelCell + i, labelLine(track_, i));
        printCell(kRecordCell + i, recordLine(track_, i));
        printCell(kLengthCell + i, lengthLine(track_, i));
    }
}

void TracksProgram::distanceSectionMenu() {
    for (;;) {
        drawMenu("Track Record Update Section", "1  -  Change Distance Text   ", kOtherItems);
        char option = 0;
        while (option == 0) {
            const FieldResult answer = module_.ask(22, kEnterSelection, 1, InputClass::Numeric);
            // An empty answer or a key code leaves option at 0, so the question is asked again.
            if (answer.fieldText.empty() || answer.extendedKey != 0) continue;
            const char c = answer.fieldText[0];
            if (c == kReturnOption || kOptions.find(c) != std::string_view::npos) option = c;
        }
        if (option == kReturnOption) return;
        writeKeyHint();
        // The character becomes the column number, '2' - '0' = 2. Option 4 has already returned,
        // so only 1 to 3 get here.
        editDistanceColumn(option - '0');
        clearKeyHint();
    }
}

void TracksProgram::editDistanceColumn(int option) {
    int n = 1;
    for (;;) {
        n = wrapLine(n);
        CellEdit edit;
        if (option == 1) {
            // Offset 4 skips the two blanks, the digit and the blank that labelLine puts before
            // the label. It must change together with that layout.
            edit = editCell(kLabelCell + n, labelLine(track_, n), 4, track_.distanceText[n],
                            static_cast<int>(kLabelWidth), InputClass::Any);
        } else if (option == 2) {
            // Offset 8 is one blank, the five characters of the label and two blanks. The
            // five-character field then ends at 13, inside the 14 columns of a cell.
            edit = editCell(kRecordCell + n, recordLine(track_, n), 8, formatRecord(track_.distanceRecord[n]),
                            5, InputClass::Numeric);
        } else {
            edit = editCell(kLengthCell + n, lengthLine(track_, n), 8, formatLength(track_.distanceLength[n]),
                            4, InputClass::Numeric);
        }
        if (edit.end == CellEdit::End::Done) return;
        if (movedLine(edit, n)) continue;
        // Enter without text keeps the stored value and goes on to the next line.
        if (edit.text.empty()) {
            ++n;
            continue;
        }
        if (option == 1) {
            track_.distanceText[n] = fitText(edit.text, kLabelWidth);
            drawDistanceGrid();  // the label shows in all three columns
        } else if (option == 2) {
            const auto value = recordFromText(edit.text);
            if (!value) continue;  // out of range: the same line again
            // The parser accepts at most 9900, which fits in 16 bits.
            track_.distanceRecord[n] = static_cast<std::int16_t>(*value);
            printCell(kRecordCell + n, recordLine(track_, n));
        } else {
            const auto value = lengthFromText(edit.text);
            // A refused length skips the step at the end of the loop, so the same line is asked
            // again.
            if (!value) continue;
            track_.distanceLength[n] = static_cast<std::int16_t>(*value);
            printCell(kLengthCell + n, lengthLine(track_, n));
        }
        ++n;
    }
}

}  // namespace quendal::tracks
