// Fuzzes the readable track source both ways: any text read as a source
// either fails with named lines or builds a file whose readable text builds
// the same file again; any bytes read as a TRACK.REC give a text that builds
// the file back as its layout defines it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tracks/readable_tracks.h"

namespace {

using namespace quendal::tracks;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// The text of a file builds the file as its layout defines it.
void checkRoundTrip(const std::string& fileBytes) {
    std::vector<std::string> errors;
    const std::vector<SourceTrack> tracks = parseTrackSource(formatTrackSource(fileBytes), errors);
    check(errors.empty());
    check(buildTrackFile(tracks) == canonicalTrackFile(fileBytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> errors;
    const std::vector<SourceTrack> tracks = parseTrackSource(bytes, errors);
    for (const std::string& e : errors) check(e.starts_with("line "));
    if (errors.empty()) checkRoundTrip(buildTrackFile(tracks));

    checkRoundTrip(bytes);
    return 0;
}
