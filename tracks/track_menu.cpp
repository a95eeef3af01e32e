// The track menu of the current track, leading into the three editors, and
// the save dialog that ends it.
#include "tracks/tracks_program.h"

namespace quendal::tracks {
namespace {

constexpr std::string_view kOtherItems[] = {"2  -  Update Grade Listing", "3  -  Update Kennel Ratings",
                                            "4  -  Exit"};
constexpr std::string_view kSave = "Save? ";
constexpr std::string_view kOptions = "1234";

constexpr int kSaveRow = 16, kSaveColumn = 10;

}  // namespace

void TracksProgram::trackMenu() {
    for (;;) {
        drawMenu(std::string("Current Track: ") + track_.initials, "1  -  Update Track Records ",
                 kOtherItems);
        FieldResult answer = module_.ask(22, kEnterSelection, 1, InputClass::Numeric);
        char option = 0;
        for (;;) {
            if (answer.fieldText.empty() || answer.extendedKey != 0) {
                answer = module_.ask(22, kEnterSelection, 1, InputClass::Numeric);
                continue;
            }
            if (kOptions.find(answer.fieldText[0]) != std::string_view::npos) break;
            answer = module_.readFieldAfterPrompt(1, InputClass::Numeric);  // read again, the prompt as it is
        }
        option = answer.fieldText[0];
        switch (option) {
            case '1':
                distanceEditor();
                break;
            case '2':
                gradeEditor();
                break;
            case '3':
                kennelEditor();
                break;
            default:
                saveDialog();
                return;
        }
    }
}

// A save that fails (or finds the file in use) is reported, and the question
// is asked again: the edits are still held, so the user can try once more or
// answer N to drop them. A track that another copy has renamed or deleted
// meanwhile cannot be saved: that is reported and the track left. A save
// whose folder sync failed is in place: it is reported and the track left.
void TracksProgram::saveDialog() {
    module_.showLowerScreenImage();
    module_.screen().writeAt(kSaveRow, kSaveColumn, kSave);
    for (;;) {
        const FieldResult answer =
            module_.readField(kSaveRow, kSaveColumn, static_cast<int>(kSave.size()), 1, InputClass::Any, "Y");
        if (answer.extendedKey != 0) continue;
        const std::string reply = answer.fieldText.empty() ? "Y" : answer.fieldText;
        if (reply == "N") return;
        if (reply != "Y") continue;
        presentBeforeWriting();
        const ChangeOutcome outcome = database_.saveTrack(currentSlot_, loaded_, track_);
        report(outcome, track_.initials);
        if (outcome == ChangeOutcome::Done || outcome == ChangeOutcome::Gone ||
            outcome == ChangeOutcome::Unsynced)
            return;
        module_.showLowerScreenImage();
        module_.screen().writeAt(kSaveRow, kSaveColumn, kSave);
    }
}

}  // namespace quendal::tracks
