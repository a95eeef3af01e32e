// Helpers for the tracks tests: a data folder with CONFIG.FIL and MENU.EXE,
// headless runs of the program, and reading tracks back from the file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_support.h"
#include "tracks/track_record.h"

namespace quendal::tracks::test_support {

// A working folder set up as a fixed disk: CONFIG.FIL names C twice (no
// disk-swap prompts) and MENU.EXE is there.
struct TracksFolder {
    quendal::test_support::TempFolder folder;
    TracksFolder();
    std::filesystem::path trackFile() const { return folder / "TRACK.REC"; }
    std::string fileBytes() const;
    void writeTracks(const std::vector<TrackData>& tracks) const;
};

// A track with the initials and nothing else.
TrackData trackNamed(std::string_view initials);

// The tracks of a readable text that is not refused (a refusal fails the test).
std::vector<TrackData> tracksOf(std::string_view text);

// Runs tracks on a fresh headless machine until the script is used up or
// the program hands over; the machine is kept for inspection.
std::unique_ptr<HeadlessMachine> runTracks(const TracksFolder& folder, std::string_view script);

// A headless machine that runs an action once, at the first poll where a
// row shows a text: to change the disk under a running dialog.
class HookedMachine : public HeadlessMachine {
public:
    using HeadlessMachine::HeadlessMachine;
    void onScreen(int row, std::string text, std::function<void()> action);
    Key pollKey() override;

private:
    int row_ = 0;
    std::string text_;
    std::function<void()> action_;
};

// A screen row as the user reads it: the blinking block taken out, trailing blanks removed.
std::string shownRow(HeadlessMachine& machine, int row);

// The slot map and a track as stored in file bytes.
SlotMap slotMapIn(const std::string& bytes);
TrackData trackIn(const std::string& bytes, int slot);

}  // namespace quendal::tracks::test_support
