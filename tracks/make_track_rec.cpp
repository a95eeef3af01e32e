// make-track-rec SOURCE OUTPUT: builds a TRACK.REC from its readable text
// (format in readable_tracks.h and docs/tracks.md).
#include <iostream>

#include "options/make_tool.h"
#include "tracks/readable_tracks_files.h"

int main(int argc, char** argv) {
    constexpr quendal::ProgramAbout kAbout{
        .name = "make-track-rec",
        .description =
            "make-track-rec SOURCE OUTPUT: builds a TRACK.REC from its readable text\n"
            "(format in docs/tracks.md). The build uses it for the demo disk.",
        .operands = "SOURCE OUTPUT",
    };
    // The same reading and writing as `quendal import-tracks`: the whole file
    // through a temporary file and a rename, replacing what OUTPUT held.
    return quendal::runMakeTool(argc, argv, kAbout, [](const auto& source, const auto& output) {
        return quendal::tracks::importTracks(source, output, /*force=*/true, std::cerr);
    });
}
