// Export and import of TRACK.REC as its readable text.
#include "tracks/readable_tracks_files.h"

#include <algorithm>
#include <system_error>

#include "common/readable_import.h"
#include "common/shown_text.h"
#include "tracks/readable_tracks.h"
#include "tracks/track_database.h"

namespace quendal::tracks {
namespace {

constexpr std::size_t kLayoutBytes = recordOffset(firstRecordOf(kSlots) + kRecordsPerSlot);

constexpr std::string_view kCannotRead = ": cannot be read";
// The readable text of the fullest TRACK.REC is about 200 KB.
constexpr std::size_t kLargestReadableTracks = 1 << 20;

// Whether the bytes of a TRACK.REC hold a track: some slot of its map in use.
// A file whose slots are all free holds nothing worth keeping.
bool holdsTracks(std::string bytes) {
    MemoryTrackSource source(std::move(bytes));
    const std::optional<SlotMap> map = readSlotMap(source);
    return !map || std::ranges::any_of(*map, [](std::uint8_t signature) { return signature != 0; });
}

}  // namespace

bool exportTracks(const std::filesystem::path& trackRec, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::exists(trackRec, ec)) {
        err << shownText(trackRec.string(), kLongestShownPath) << kCannotRead << "\n";
        return false;
    }
    if (!std::filesystem::is_regular_file(trackRec, ec)) {
        err << shownText(trackRec.string(), kLongestShownPath) << ": not a file"
            << "\n";
        return false;
    }
    TrackFile file(trackRec);
    const std::optional<std::string> bytes = file.readRange(0, kLayoutBytes);
    if (!bytes) {
        err << shownText(trackRec.string(), kLongestShownPath) << kCannotRead << "\n";
        return false;
    }
    out << writeReadableTracks(*bytes);
    return true;
}

ReadableImport readableTracksImport() {
    ReadableImport how;
    how.largestText = kLargestReadableTracks;
    how.largestFile = kTrackFileBytes;
    how.build = [](std::string_view text) -> std::variant<std::string, Refusal> {
        auto parsed = parseReadableTracks(text);
        if (auto* refusal = std::get_if<Refusal>(&parsed)) return std::move(*refusal);
        return buildTrackFile(std::get<std::vector<ReadableTrack>>(parsed));
    };
    how.holdsSomething = holdsTracks;
    how.keptWithoutForce = "already holds tracks; replacing it needs force (--force)";
    return how;
}

bool importTracks(const std::filesystem::path& source, const std::filesystem::path& trackRec, bool force,
                  std::ostream& err) {
    return importReadable(source, trackRec, force, readableTracksImport(), err) == ImportResult::Done;
}

}  // namespace quendal::tracks
