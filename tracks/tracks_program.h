// The tracks program: the state of one run and its pages. The driver
// (start-up, the track update menu and its dialogs, the track menu and the
// save dialog) and the three editors are members, each in its own file.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/module.h"
#include "tracks/track_database.h"
#include "tracks/track_record.h"

namespace quendal::tracks {

// Grid cells 1..50: five columns of ten rows, rows 4 to 13.
constexpr int cellRow(int n) {
    return ((n - 1) % 10) + 4;
}
constexpr int cellColumn(int n) {
    return ((n - 1) / 10) * 15 + 4;
}

// The selection prompt of the track menu and the track record section.
inline constexpr std::string_view kEnterSelection = "Enter Selection:  ";

// Brings an editor's current line back into 1..9: 10 becomes 1, 0 becomes 9.
int wrapLine(int n);

// What one cell edit ended with.
struct CellEdit {
    enum class End { Text, Up, Down, Done };
    End end = End::Text;
    std::string text;  // with End::Text: what was typed, possibly nothing
};

// Up and Down move the current line n: true when the edit was such a move.
bool movedLine(const CellEdit& edit, int& n);

// The answer of the initials dialog step.
struct InitialsAnswer {
    bool given = false;    // false: nothing was typed
    std::string initials;  // space-filled to 4
    int slot = 0;          // the slot on file, or a free slot, or 0 when full
    bool onFile = false;
};

class TracksProgram {
public:
    // The lock patience is the time a change waits for another copy of the
    // program to let go of TRACK.REC (tests shorten it).
    explicit TracksProgram(Machine& machine, std::chrono::milliseconds lockPatience = kLockPatience);

    // Runs from start-up until the user leaves: never returns normally.
    [[noreturn]] void run();

    // ---- the test seam: the pages a test may start at, and what they hold
    enum class Page { TrackUpdateMenu, TrackMenu, SaveDialog, DistanceEditor, GradeEditor, KennelEditor };
    // Runs one page (the track update menu: one showing and the option
    // chosen) on the state the run holds.
    void enter(Page page);

    const Module& module() const { return module_; }
    const SlotMap& slotMap() const { return database_.slotMap(); }
    const TrackData& track() const { return track_; }
    int currentSlot() const { return currentSlot_; }

private:
    // ---- pages and dialogs
    void trackUpdateMenu();
    void updateTrack();
    void deleteTrack();
    void renameTrack();
    void trackMenu();
    void saveDialog();
    void distanceEditor();
    void gradeEditor();
    void kennelEditor();

    // ---- shared by the pages
    void askForScreenImage();
    // The dialog area with a menu: the heading centred on row 15, the first
    // item centred on row 17 and the others below it in the same column.
    void drawMenu(std::string_view heading, std::string_view firstItem,
                  std::span<const std::string_view> others);
    void printCell(int n, std::string_view text);
    CellEdit editCell(int n, std::string_view lineText, int fieldOffset, std::string_view defaultText,
                      int fieldLength, InputClass inputClass);
    void writeKeyHint();
    void clearKeyHint();

    // nullopt when the file could not be read (already reported).
    std::optional<InitialsAnswer> readInitials(std::string_view heading);
    // The initials of a track on file, after the lower screen is cleared;
    // initials not on file are reported (the answer is then not onFile).
    std::optional<InitialsAnswer> readTrackOnFile(std::string_view heading);
    bool ensureSlotMap();
    // Two lines on rows 16 and 17 of the cleared dialog area, then a key.
    void showNotice(std::string_view first, std::string_view second);
    // Says why an operation on TRACK.REC did not go ahead (nothing for Done).
    void report(ChangeOutcome outcome, std::string_view initials);
    // The current page goes to the user before a change of the file runs.
    void presentBeforeWriting();
    void drawTrackList();
    void drawDistanceGrid();
    void distanceSectionMenu();
    void editDistanceColumn(int option);
    void drawKennelList();

    Module module_;
    TrackDatabase database_;
    TrackData track_;
    TrackData loaded_;  // the current track as it was read: what the user has changed is the difference
    int currentSlot_ = 0;
    int heldImage_ = 0;  // number of the screen image in the buffer, 0: none
};

// The program's entry: one run on the machine.
void tracksMain(Machine& machine);

}  // namespace quendal::tracks
