// Export and import of TRACK.REC as its readable source.
#include "tracks/track_dump.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "common/locked_data_file.h"
#include "tracks/readable_tracks.h"
#include "tracks/track_database.h"

namespace quendal::tracks {
namespace {

// The offset just past the last slot's records: 80 header bytes and 50 blocks of 400 make 20080.
// An export reads no further than this.
constexpr std::size_t kLayoutBytes = recordOffset(firstRecordOf(kSlots) + kRecordsPerSlot);

constexpr std::string_view kCannotRead = ": cannot be read";
constexpr std::string_view kNotAFile = ": not a file";
constexpr std::string_view kCannotWrite = ": cannot be written";
constexpr std::string_view kInUse = ": in use by another program; try again";
constexpr std::string_view kHoldsTracks = ": already holds tracks; replacing it needs force (--force)";

std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // Inserting an empty buffer sets the fail bit of the string stream, not of the input, so an
    // empty file still comes back as empty text.
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

// Whether the bytes of a TRACK.REC hold a track: some slot of its map in use.
// A file whose slots are all free holds nothing worth keeping.
bool holdsTracks(std::string bytes) {
    MemoryTrackSource source(std::move(bytes));
    const std::optional<SlotMap> map = readSlotMap(source);
    // A map that could not be read counts as holding tracks, so that importTracks refuses instead
    // of overwriting. An empty file reads as all slots free and may be replaced.
    return !map || std::ranges::any_of(*map, [](std::uint8_t signature) { return signature != 0; });
}

}  // namespace

bool exportTracks(const std::filesystem::path& trackRec, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // TrackFile reads a missing file as an empty one, so without this test a mistyped path would
    // export an empty listing and report success.
    if (!std::filesystem::exists(trackRec, ec)) {
        err << trackRec.string() << kCannotRead << "\n";
        return false;
    }
    // TrackFile itself refuses folders and FIFOs but would read from a device; an export takes
    // regular files alone.
    if (!std::filesystem::is_regular_file(trackRec, ec)) {
        err << trackRec.string() << kNotAFile << "\n";
        return false;
    }
    TrackFile file(trackRec);
    const std::optional<std::string> bytes = file.readRange(0, kLayoutBytes);
    if (!bytes) {
        err << trackRec.string() << kCannotRead << "\n";
        return false;
    }
    out << formatTrackSource(*bytes);
    return true;
}

bool importTracks(const std::filesystem::path& source, const std::filesystem::path& trackRec, bool force,
                  std::ostream& err) {
    const std::optional<std::string> text = readWhole(source);
    if (!text) {
        err << source.string() << kCannotRead << "\n";
        return false;
    }
    std::vector<std::string> errors;
    const std::vector<SourceTrack> tracks = parseTrackSource(*text, errors);
    // The source is parsed in full before the target is opened, so a source with errors leaves
    // TRACK.REC untouched. The first error alone is reported.
    if (!errors.empty()) {
        err << source.string() << ": " << errors.front() << "\n";
        return false;
    }
    DataFileFault fault = DataFileFault::None;
    std::optional<LockedDataFile> file = LockedDataFile::open(trackRec, fault);
    if (!file) {
        err << trackRec.string() << (fault == DataFileFault::InUse ? kInUse : kCannotWrite) << "\n";
        return false;
    }
    // Read under the lock, so the test for tracks below sees the same file that is then replaced.
    // A target that cannot be read stops the import even with force.
    std::optional<std::string> existing = file->read();
    if (!existing) {
        err << trackRec.string() << kCannotRead << "\n";
        return false;
    }
    // The bytes are moved away here and must not be used afterwards.
    if (!force && holdsTracks(std::move(*existing))) {
        err << trackRec.string() << kHoldsTracks << "\n";
        return false;
    }
    // The new file takes the place of the whole old one; tracks already there are not merged in.
    if (!file->replace(buildTrackFile(tracks))) {
        err << trackRec.string() << kCannotWrite << "\n";
        return false;
    }
    return true;
}

}  // namespace quendal::tracks
