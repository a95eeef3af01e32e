// The driver of the tracks program: start-up, the track update menu with the
// list of tracks on file, and the update, delete and rename dialogs.
#include "tracks/tracks_program.h"

#include "common/numeric.h"
#include "tracks/tracks_profile.h"

namespace quendal::tracks {
namespace {

constexpr int kTrackImage = 2;

constexpr std::string_view kMenuHeading = " TRACK UPDATE MENU ";
constexpr std::string_view kMenuItems[] = {"1 - Update Track", "2 - Delete Track", "3 - Rename Track",
                                           "4 - Return to Menu"};
constexpr std::string_view kEnterOption = "Enter Option:  ";
constexpr std::string_view kEnterInitials = "Enter Track Initials:     ";
constexpr std::string_view kUpdateHeading = "Enter the track to update.";
constexpr std::string_view kDeleteHeading = "Enter the track to delete.";
constexpr std::string_view kRenameHeading = "Enter the track to rename.";
constexpr std::string_view kDatabaseFull1 = "The track database is full, you cannot add more tracks";
constexpr std::string_view kDatabaseFull2 = "until you delete one or more tracks.";
constexpr std::string_view kTrackLabel = "Track: ";
constexpr std::string_view kAreYouSure = "Are you sure?  ";
constexpr std::string_view kNewName = "Enter the New Name.";
constexpr std::string_view kNotFoundTail = "' not found.";
constexpr std::string_view kExistsTail = "' already exists.";
constexpr std::string_view kTrackQuote = "Track '";

// Disk errors: TRACK.REC that cannot be read or written is reported on the
// dialog rows, and nothing is passed off as done.
constexpr std::string_view kReadFailed1 = "TRACK.REC could not be read.";
constexpr std::string_view kReadFailed2 = "Check the data disk, then try again.";
constexpr std::string_view kWriteFailed1 =
    "TRACK.REC could not be written: the disk is full or write-protected.";
constexpr std::string_view kWriteFailed2 = "The change was not saved.";
// A track whose initials cannot be read stands in the list as this.
constexpr std::string_view kUnreadableInitials = "????";

constexpr int kOptionUpdate = 1, kOptionDelete = 2, kOptionRename = 3;
constexpr int kScanUp = 72;

}  // namespace

TracksProgram::TracksProgram(Machine& machine) : module_(machine, kTracksProfile), database_(module_) {}

void TracksProgram::run() {
    module_.readConfiguration();
    askForScreenImage();
    module_.showTitleScreen();
    ensureSlotMap();
    for (;;) trackUpdateMenu();
}

void tracksMain(Machine& machine) {
    TracksProgram program(machine);
    program.run();
}

void TracksProgram::askForScreenImage() {
    if (heldImage_ == kTrackImage) return;
    module_.askProgramDisk();
    module_.loadScreenImage(module_.programFile(module_.profile().imageName));
    heldImage_ = kTrackImage;
}

bool TracksProgram::ensureSlotMap() {
    if (database_.slotMapLoaded()) return true;
    try {
        database_.loadSlotMap();
        return true;
    } catch (const TrackFileError& error) {
        showFileError(error);
        return false;
    }
}

void TracksProgram::showNotice(std::string_view first, std::string_view second) {
    module_.showLowerScreenImage();
    module_.row = 16;
    module_.centreLine(first);
    module_.row = 17;
    module_.centreLine(second);
    module_.pressAnyKey();
}

void TracksProgram::showFileError(const TrackFileError& error) {
    const bool reading = error.kind == TrackFileError::Kind::Read;
    showNotice(reading ? kReadFailed1 : kWriteFailed1, reading ? kReadFailed2 : kWriteFailed2);
}

void TracksProgram::drawTrackList() {
    int m = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (database_.slotMap()[slot - 1] == 0) continue;
        ++m;
        std::string initials;
        try {
            initials = database_.readTrackInitials(slot);
        } catch (const TrackFileError&) {
            initials = kUnreadableInitials;
        }
        module_.screen().writeAt(cellRow(m), cellColumn(m) + 2, initials);
    }
}

void TracksProgram::trackUpdateMenu() {
    askForScreenImage();
    module_.showTitleScreen();
    drawTrackList();
    module_.row = 15;
    module_.centreLine(kMenuHeading);
    int itemRow = 17;
    for (std::string_view item : kMenuItems) {
        module_.row = itemRow++;
        module_.printAtColumn(item);
    }
    FieldResult answer;
    do {
        module_.row = 22;
        module_.printAtColumn(kEnterOption);
        answer = module_.readFieldAfterPrompt(1, InputClass::Numeric);
    } while (answer.extendedKey != 0);

    const long option = roundToLong(readNumber(answer.fieldText));
    if (option == 0 || option == 4) module_.returnToMenu();
    if (option < kOptionUpdate || option > kOptionRename) return;
    try {
        if (!ensureSlotMap()) return;
        if (option == kOptionUpdate) updateTrack();
        if (option == kOptionDelete) deleteTrack();
        if (option == kOptionRename) renameTrack();
    } catch (const TrackFileError& error) {
        showFileError(error);
    }
}

InitialsAnswer TracksProgram::readInitials(std::string_view heading) {
    FieldResult typed;
    do {
        if (!heading.empty()) {
            module_.row = 16;
            module_.centreLine(heading);
        }
        module_.row = 18;
        module_.centreLine(kEnterInitials);
        typed = module_.readFieldAfterPrompt(static_cast<int>(kInitialsWidth), InputClass::Any);
    } while (typed.extendedKey != 0);

    InitialsAnswer answer;
    if (typed.fieldText.empty()) return answer;
    answer.given = true;
    answer.initials = fitText(typed.fieldText, kInitialsWidth);
    answer.slot = database_.findTrack(answer.initials);
    answer.onFile = answer.slot != 0;
    if (!answer.onFile) answer.slot = database_.findFreeSlot();
    return answer;
}

void TracksProgram::addTrack(const std::string& initials, int slot) {
    clearTrack(track_);
    track_.initials = initials;
    SlotMap map = database_.slotMap();
    map[slot - 1] = computeSignature(initials);
    database_.saveTrack(slot, track_, map);
    currentSlot_ = slot;
}

void TracksProgram::updateTrack() {
    module_.showLowerScreenImage();
    const InitialsAnswer answer = readInitials(kUpdateHeading);
    if (!answer.given) return;
    if (answer.onFile) {
        database_.loadTrack(answer.slot, track_);
        currentSlot_ = answer.slot;
    } else if (answer.slot != 0) {
        addTrack(answer.initials, answer.slot);
    } else {
        showNotice(kDatabaseFull1, kDatabaseFull2);
        return;
    }
    trackMenu();
}

InitialsAnswer TracksProgram::readTrackOnFile(std::string_view heading) {
    module_.showLowerScreenImage();
    const InitialsAnswer answer = readInitials(heading);
    if (answer.given && !answer.onFile) {
        module_.showMessage(std::string(kTrackQuote) + answer.initials + std::string(kNotFoundTail));
    }
    return answer;
}

void TracksProgram::deleteTrack() {
    for (;;) {
        const InitialsAnswer answer = readTrackOnFile(kDeleteHeading);
        if (!answer.onFile) return;
        module_.row = 20;
        module_.centreLine(std::string(kTrackLabel) + answer.initials);
        for (;;) {
            module_.row = 21;
            module_.centreLine(kAreYouSure);
            const FieldResult sure = module_.readFieldAfterPrompt(1, InputClass::Any, "N");
            if (sure.extendedKey == kScanUp) break;  // the dialog starts again
            const std::string reply = sure.fieldText.empty() ? "N" : sure.fieldText;
            if (reply == "N") return;
            if (reply == "Y") {
                SlotMap map = database_.slotMap();
                map[answer.slot - 1] = 0;
                database_.saveSlotMap(map);
                return;
            }
        }
    }
}

void TracksProgram::renameTrack() {
    const InitialsAnswer answer = readTrackOnFile(kRenameHeading);
    if (!answer.onFile) return;
    const int slot = answer.slot;
    module_.showLowerScreenImage();
    module_.screen().writeAt(16, 10, kNewName);
    const InitialsAnswer renamed = readInitials({});
    if (!renamed.given) return;
    if (renamed.onFile) {
        module_.showMessage(std::string(kTrackQuote) + renamed.initials + std::string(kExistsTail));
        return;
    }
    database_.loadTrack(slot, track_);
    track_.initials = renamed.initials;
    SlotMap map = database_.slotMap();
    map[slot - 1] = computeSignature(renamed.initials);
    database_.saveTrack(slot, track_, map);
}

}  // namespace quendal::tracks
