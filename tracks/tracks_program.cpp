// The driver of the tracks program: start-up, the track update menu with the
// list of tracks on file, and the update, delete and rename dialogs.
#include "tracks/tracks_program.h"

#include "common/numeric.h"
#include "tracks/tracks_profile.h"

namespace quendal::tracks {
namespace {

// Stored in heldImage_ once the screen image is loaded. It must differ from 0, which stands for no
// image held.
constexpr int kTrackImage = 2;

constexpr std::string_view kMenuItems[] = {"1 - Update Track", "2 - Delete Track", "3 - Rename Track",
                                           "4 - Return to Menu"};
constexpr std::string_view kTrackQuote = "Track '";

// A track whose initials cannot be read stands in the list as this.
constexpr std::string_view kUnreadableInitials = "????";

// These numbers must match the digits in kMenuItems. Option 4 has no constant: trackUpdateMenu
// tests for it directly.
constexpr int kOptionUpdate = 1, kOptionDelete = 2, kOptionRename = 3;

}  // namespace

// database_ is constructed from module_, so module_ has to stay declared before it in the class.
TracksProgram::TracksProgram(Machine& machine, std::chrono::milliseconds lockPatience)
    : module_(machine, kTracksProfile), database_(module_, lockPatience) {}

void TracksProgram::run() {
    module_.readConfiguration();
    askForScreenImage();
    module_.showTitleScreen();
    // The result is ignored on purpose: a failed load has already been reported, and
    // trackUpdateMenu tries again before it opens a dialog.
    ensureSlotMap();
    for (;;) trackUpdateMenu();
}

// Runs a page without the start-up steps of run(), so the page works on whatever track_, loaded_
// and currentSlot_ hold at that moment.
void TracksProgram::enter(Page page) {
    switch (page) {
        case Page::TrackUpdateMenu:
            return trackUpdateMenu();
        case Page::TrackMenu:
            return trackMenu();
        case Page::SaveDialog:
            return saveDialog();
        case Page::DistanceEditor:
            return distanceEditor();
        case Page::GradeEditor:
            return gradeEditor();
        case Page::KennelEditor:
            return kennelEditor();
    }
}

void tracksMain(Machine& machine) {
    TracksProgram program(machine);
    program.run();
}

void TracksProgram::askForScreenImage() {
    if (heldImage_ == kTrackImage) return;
    module_.askProgramDisk();
    module_.loadScreenImage(module_.programFile(module_.profile().imageName));
    // Set only after the load, so that later showings of the menu return early and do not ask for
    // the program disk again.
    heldImage_ = kTrackImage;
}

// Loads the map at most once successfully. After a failure slotMapLoaded() is still what decides,
// so a later call can try again.
bool TracksProgram::ensureSlotMap() {
    if (database_.slotMapLoaded()) return true;
    const ChangeOutcome outcome = database_.loadSlotMap();
    report(outcome, {});
    return outcome == ChangeOutcome::Done;
}

void TracksProgram::showNotice(std::string_view first, std::string_view second) {
    module_.showLowerScreenImage();
    module_.row = 16;
    module_.centreLine(first);
    module_.row = 17;
    module_.centreLine(second);
    module_.pressAnyKey();
}

// The initials are used only for NameTaken and Gone; for the other outcomes callers may pass an
// empty text.
void TracksProgram::report(ChangeOutcome outcome, std::string_view initials) {
    switch (outcome) {
        case ChangeOutcome::Done:
            return;
        case ChangeOutcome::ReadFailed:
            // TRACK.REC that cannot be read or written is reported on the
            // dialog rows, and nothing is passed off as done.
            return showNotice("TRACK.REC could not be read.", "Check the data disk, then try again.");
        case ChangeOutcome::WriteFailed:
            return showNotice("TRACK.REC could not be written: the disk is full or write-protected.",
                              "The change was not saved.");
        case ChangeOutcome::Unsynced:
            // The new file is in place, but the disk did not confirm it.
            return showNotice("TRACK.REC was changed, but the disk did not confirm it.",
                              "A power cut now could still undo the change.");
        case ChangeOutcome::Full:
            return showNotice("The track database is full, you cannot add more tracks",
                              "until you delete one or more tracks.");
        case ChangeOutcome::NameTaken:
            return module_.showMessage(std::string(kTrackQuote) + std::string(initials) +
                                       "' already exists.");
        case ChangeOutcome::InUse:
            module_.showLowerScreenImage();
            // Another copy of the program holds the file for longer than a change waits.
            return module_.showMessage("TRACK.REC is in use by another program; try again.");
        case ChangeOutcome::Gone:
            // The track this copy opened has been renamed or deleted by another copy.
            module_.showLowerScreenImage();
            return module_.showMessage(std::string(kTrackQuote) + std::string(initials) +
                                       "' was renamed or deleted by another program; nothing was done.");
    }
}

// Called after the user's last answer and before the database call, which may wait up to the lock
// patience. Without it the screen could lag behind during that wait.
void TracksProgram::presentBeforeWriting() {
    module_.machine().present();
}

// Cells are filled in slot order without gaps, so a cell number is not a slot number: with only
// slots 2 and 5 in use, their tracks stand in cells 1 and 2. The 12th track goes to row 5, column
// 19 + 2 = 21.
void TracksProgram::drawTrackList() {
    int m = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (database_.slotMap()[slot - 1] == 0) continue;
        ++m;
        const std::optional<std::string> initials = database_.readTrackInitials(slot);
        // An unreadable track still takes its cell, so the tracks after it keep their places.
        module_.screen().writeAt(cellRow(m), cellColumn(m) + 2, initials ? *initials : kUnreadableInitials);
    }
}

void TracksProgram::trackUpdateMenu() {
    askForScreenImage();
    module_.showTitleScreen();
    drawTrackList();
    module_.row = 15;
    module_.centreLine(" TRACK UPDATE MENU ");
    int itemRow = 17;
    for (std::string_view item : kMenuItems) {
        module_.row = itemRow++;
        module_.printAtColumn(item);
    }
    FieldResult answer;
    // A field ended by an extended key gives no option, so the prompt is written and read again.
    do {
        module_.row = 22;
        module_.printAtColumn("Enter Option:  ");
        answer = module_.readFieldAfterPrompt(1, InputClass::Numeric);
    } while (answer.extendedKey != 0);

    const long option = roundToLong(readNumber(answer.fieldText));
    if (option == 0 || option == 4) module_.returnToMenu();
    // Any other number, such as 7, just returns; run() then draws the menu afresh.
    if (option < kOptionUpdate || option > kOptionRename) return;
    if (!ensureSlotMap()) return;
    if (option == kOptionUpdate) updateTrack();
    if (option == kOptionDelete) deleteTrack();
    if (option == kOptionRename) renameTrack();
}

// There are three kinds of result: nullopt after a read failure, given == false when nothing was
// typed, and otherwise the padded initials with their slot. Callers must test them in that order
// before using the slot.
std::optional<InitialsAnswer> TracksProgram::readInitials(std::string_view heading) {
    FieldResult typed;
    do {
        // An empty heading means the caller has drawn its own, as renameTrack does.
        if (!heading.empty()) {
            module_.row = 16;
            module_.centreLine(heading);
        }
        typed = module_.ask(18, "Enter Track Initials:     ", static_cast<int>(kInitialsWidth));
    } while (typed.extendedKey != 0);

    InitialsAnswer answer;
    if (typed.fieldText.empty()) return answer;
    answer.given = true;
    // Padding comes before the search, so "AB" is looked up as "AB" and two spaces, the width of
    // stored initials.
    answer.initials = fitText(typed.fieldText, kInitialsWidth);
    const std::optional<int> slot = database_.findTrack(answer.initials);
    // No value means the file could not be read, while slot 0 means the initials are not on file.
    if (!slot) {
        report(ChangeOutcome::ReadFailed, {});
        return std::nullopt;
    }
    answer.slot = *slot;
    answer.onFile = answer.slot != 0;
    if (!answer.onFile) answer.slot = database_.findFreeSlot();
    return answer;
}

void TracksProgram::updateTrack() {
    module_.showLowerScreenImage();
    const std::optional<InitialsAnswer> answer = readInitials("Enter the track to update.");
    if (!answer || !answer->given) return;
    // Only new initials need a free slot; with all 50 in use, a track on file can still be edited.
    if (!answer->onFile && answer->slot == 0) return report(ChangeOutcome::Full, {});
    OpenedTrack opened;
    if (answer->onFile) {
        opened = database_.openTrack(answer->slot, answer->initials);
    } else {
        presentBeforeWriting();
        opened = database_.addTrack(answer->initials);  // or opens it, if another copy added it meanwhile
    }
    if (opened.outcome != ChangeOutcome::Done) {
        report(opened.outcome, answer->initials);
        // A track added whose folder sync failed is on file all the same: it is edited.
        if (opened.outcome != ChangeOutcome::Unsynced) return;
    }
    // Both copies start out equal. Edits go to track_, and loaded_ stays as the baseline that
    // shows what the user changed.
    track_ = opened.track;
    loaded_ = opened.track;
    // Taken from opened, not from answer: addTrack is not told the slot found earlier and may end
    // up with another one.
    currentSlot_ = opened.slot;
    trackMenu();
}

// The answer is returned even after the "not found" message, so callers have to check onFile
// themselves.
std::optional<InitialsAnswer> TracksProgram::readTrackOnFile(std::string_view heading) {
    module_.showLowerScreenImage();
    const std::optional<InitialsAnswer> answer = readInitials(heading);
    if (answer && answer->given && !answer->onFile) {
        module_.showMessage(std::string(kTrackQuote) + answer->initials + "' not found.");
    }
    return answer;
}

void TracksProgram::deleteTrack() {
    for (;;) {
        const std::optional<InitialsAnswer> answer = readTrackOnFile("Enter the track to delete.");
        // This also covers an empty entry, because onFile stays false when nothing was typed.
        if (!answer || !answer->onFile) return;
        module_.row = 20;
        module_.centreLine(std::string("Track: ") + answer->initials);
        // Replies other than Y and N ask the question again; an empty one counts as N, so deleting
        // takes an explicit Y.
        for (;;) {
            const FieldResult sure = module_.ask(21, "Are you sure?  ", 1, InputClass::Any, "N");
            if (sure.extendedKey == scan::kUp) break;  // the dialog starts again
            const std::string reply = sure.fieldText.empty() ? "N" : sure.fieldText;
            if (reply == "N") return;
            if (reply == "Y") {
                presentBeforeWriting();
                // The slot was looked up before the question, and another copy may have changed
                // the track since. The initials go along with it, and Gone is the outcome for that
                // case.
                return report(database_.deleteTrack(answer->slot, answer->initials), answer->initials);
            }
        }
    }
}

void TracksProgram::renameTrack() {
    const std::optional<InitialsAnswer> answer = readTrackOnFile("Enter the track to rename.");
    if (!answer || !answer->onFile) return;
    module_.showLowerScreenImage();
    module_.screen().writeAt(16, 10, "Enter the New Name.");
    // Only the initials and onFile of this answer matter. Its free slot is ignored because the
    // track is renamed in its own slot, so a full database does not prevent a rename.
    const std::optional<InitialsAnswer> renamed = readInitials({});
    if (!renamed || !renamed->given) return;
    // Entering the track's present name ends here too, since that name is on file.
    if (renamed->onFile) return report(ChangeOutcome::NameTaken, renamed->initials);
    presentBeforeWriting();
    const ChangeOutcome outcome = database_.renameTrack(answer->slot, answer->initials, renamed->initials);
    // NameTaken is about the new name, which another copy may have added after the check above;
    // the other outcomes concern the old one.
    report(outcome, outcome == ChangeOutcome::NameTaken ? renamed->initials : answer->initials);
}

}  // namespace quendal::tracks
