// Helpers for the tracks tests.
#include "tests/tracks/tracks_test_support.h"

#include "tracks/readable_tracks.h"
#include "tracks/track_database.h"
#include "tracks/tracks_program.h"

namespace quendal::tracks::test_support {

using quendal::test_support::putMenuExe;
using quendal::test_support::readFile;
using quendal::test_support::writeFile;

// Builds the data folder a test runs in, drives the program through it with scripted keys, and
// reads the results back. A test writes tracks into the folder, runs a script, then looks at the
// returned machine's screen or decodes the file's bytes. HookedMachine adds a way to change the
// folder in the middle of a run, from inside the program's own keyboard polling.
TracksFolder::TracksFolder() {
    writeFile(folder / "CONFIG.FIL", "C\r\nC\r\nX\r\n");
    putMenuExe(folder.path());
}

std::string TracksFolder::fileBytes() const {
    return readFile(trackFile());
}

void TracksFolder::writeTracks(const std::vector<TrackData>& tracks) const {
    writeFile(trackFile(), buildTrackFile(tracks));
}

std::vector<TrackData> tracksOf(std::string_view text) {
    auto parsed = parseReadableTracks(text);
    std::vector<TrackData> tracks;
    if (auto* read = std::get_if<std::vector<ReadableTrack>>(&parsed)) {
        for (ReadableTrack& t : *read) tracks.push_back(std::move(t.track));
    } else {
        // The failure is not fatal, so the caller goes on with an empty list and must not index it
        // unchecked.
        ADD_FAILURE() << describe(std::get<Refusal>(parsed));
    }
    return tracks;
}

TrackData trackNamed(std::string_view initials) {
    TrackData t;
    t.initials = fitText(initials, kInitialsWidth);
    return t;
}

std::unique_ptr<HeadlessMachine> runTracks(const TracksFolder& folder, std::string_view script) {
    // The idle polls at the end let a waiting field blink its block away, so
    // the screen shows what the field holds.
    auto machine = std::make_unique<HeadlessMachine>(folder.folder.path(), std::string(script) + "{IDLE 50}");
    quendal::test_support::runHeadless(*machine, &tracksMain);
    return machine;
}

// Holds one action at a time: a second call before the first has fired replaces it.
void HookedMachine::onScreen(int row, std::string text, std::function<void()> action) {
    row_ = row;
    text_ = std::move(text);
    action_ = std::move(action);
}

Key HookedMachine::pollKey() {
    if (action_ && screen().rowText(row_).find(text_) != std::string::npos) {
        // The action is moved out and cleared before it runs, so it fires once and may itself call
        // onScreen to set up the next one.
        auto action = std::move(action_);
        action_ = nullptr;
        action();
    }
    return HeadlessMachine::pollKey();
}

std::string shownRow(HeadlessMachine& machine, int row) {
    std::string text = machine.screen().rowText(row);
    // The block is three bytes in UTF-8 and one column on screen, so putting a single blank in its
    // place keeps the text after it in its column.
    const std::string block = "\u2588";
    for (std::size_t at = text.find(block); at != std::string::npos; at = text.find(block))
        text.replace(at, block.size(), " ");
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

SlotMap slotMapIn(const std::string& bytes) {
    MemoryTrackSource source(bytes);
    return readSlotMap(source).value();
}

TrackData trackIn(const std::string& bytes, int slot) {
    MemoryTrackSource source(bytes);
    TrackData t;
    // A failed load is reported but does not stop the test; the track is returned either way.
    EXPECT_TRUE(loadTrack(source, slot, t));
    return t;
}

}  // namespace quendal::tracks::test_support
