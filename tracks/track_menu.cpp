// The track menu of the current track, leading into the three editors, and
// the save dialog that ends it.
#include "tracks/tracks_program.h"

namespace quendal::tracks {
namespace {

constexpr std::string_view kCurrentTrack = "Current Track: ";
constexpr std::string_view kFirstItem = "1  -  Update Track Records ";
constexpr std::string_view kOtherItems[] = {"2  -  Update Grade Listing", "3  -  Update Kennel Ratings",
                                            "4  -  Exit"};
constexpr std::string_view kSave = "Save? ";
constexpr std::string_view kOptions = "1234";

constexpr int kSaveRow = 16, kSaveColumn = 10;

}  // namespace

void TracksProgram::trackMenu() {
    for (;;) {
        drawMenu(std::string(kCurrentTrack) + track_.initials, kFirstItem, kOtherItems);
        module_.row = 22;
        module_.centreLine(kEnterSelection);
        char option = 0;
        while (option == 0) {
            const FieldResult answer = module_.readFieldAfterPrompt(1, InputClass::Numeric);
            if (answer.fieldText.empty() || answer.extendedKey != 0) {
                module_.row = 22;
                module_.centreLine(kEnterSelection);
                continue;
            }
            if (kOptions.find(answer.fieldText[0]) != std::string_view::npos) option = answer.fieldText[0];
        }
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

// A save that fails is reported, and the question is asked again: the edits
// are still held, so the user can try once more or answer N to drop them.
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
        try {
            database_.saveTrack(currentSlot_, track_, database_.slotMap());
            return;
        } catch (const TrackFileError& error) {
            showFileError(error);
            module_.showLowerScreenImage();
            module_.screen().writeAt(kSaveRow, kSaveColumn, kSave);
        }
    }
}

}  // namespace quendal::tracks
