// The kennel ratings editor: the list of up to 50 kennels on the grid and
// the dialog that files a kennel with its win rate.
#include "tracks/kennel_list.h"
#include "tracks/track_values.h"
#include "tracks/tracks_program.h"

namespace quendal::tracks {
namespace {

constexpr int kRatingFieldLength = 7;

bool onlyBlanks(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

void TracksProgram::drawKennelList() {
    for (int entry = 1; entry <= kKennels; ++entry) {
        module_.screen().writeAt(cellRow(entry), cellColumn(entry) + 1, kennelEntryText(track_, entry));
    }
}

void TracksProgram::kennelEditor() {
    askForScreenImage();
    module_.showTitleScreen();
    bool drawList = true;
    for (;;) {
        if (drawList) drawKennelList();
        drawList = false;
        module_.showLowerScreenImage();
        module_.row = 15;
        module_.centreLine("Kennel Update");
        module_.row = 17;
        module_.centreLine("Press <RETURN> on a blank line to end.");

        FieldResult initials;
        do {
            initials = module_.ask(19, "Enter Initials:    ", static_cast<int>(kKennelWidth));
        } while (initials.extendedKey != 0);
        // Initials of blanks only count as a blank line: filed as three
        // blanks they would pass for an empty entry and break the order.
        if (onlyBlanks(initials.fieldText)) return;
        const std::string kennel = fitText(initials.fieldText, kKennelWidth);

        for (;;) {
            const FieldResult typed =
                module_.ask(21, "Enter (Win Percentage) or (Starts, Wins):        ", kRatingFieldLength,
                            InputClass::Numeric);
            if (typed.extendedKey != 0) continue;
            if (typed.fieldText.empty()) break;  // the initials are dropped
            const auto rating = ratingFromText(typed.fieldText);
            if (!rating) continue;  // refused: asked again, no message
            placeKennel(track_, kennel, *rating);
            drawList = true;
            break;
        }
    }
}

}  // namespace quendal::tracks
