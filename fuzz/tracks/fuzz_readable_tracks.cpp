// Fuzzes the readable text of TRACK.REC both ways: any bytes read as such a text
// either is refused naming its line or builds a file whose readable text builds
// the same file again; any bytes read as a TRACK.REC give a text that builds
// the file back as its layout defines it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tracks/readable_tracks.h"

namespace {

using namespace quendal::tracks;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// The text of a file builds the file as its layout defines it.
void checkRoundTrip(const std::string& fileBytes) {
    const auto parsed = parseReadableTracks(writeReadableTracks(fileBytes));
    const auto* tracks = std::get_if<std::vector<ReadableTrack>>(&parsed);
    check(tracks != nullptr);
    check(buildTrackFile(*tracks) == canonicalTrackFile(fileBytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const auto parsed = parseReadableTracks(bytes);
    if (const auto* refusal = std::get_if<quendal::Refusal>(&parsed)) {
        check(refusal->line >= 1 && refusal->file.empty() && !refusal->message.empty());
    } else {
        checkRoundTrip(buildTrackFile(std::get<std::vector<ReadableTrack>>(parsed)));
    }

    checkRoundTrip(bytes);
    return 0;
}
