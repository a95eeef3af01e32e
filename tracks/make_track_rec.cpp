// make-track-rec SOURCE OUTPUT: builds a TRACK.REC from its readable source
// (format in readable_tracks.h and docs/tracks.md).
#include <iostream>

#include "options/program_options.h"
#include "tracks/track_dump.h"

namespace {

constexpr quendal::ProgramAbout kAbout{
    .name = "make-track-rec",
    .description =
        "make-track-rec SOURCE OUTPUT: builds a TRACK.REC from its readable source\n"
        "(format in docs/tracks.md). The build uses it for the demo disk.",
    .operands = "SOURCE OUTPUT",
};

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = quendal::readProgramArguments(argc, argv, kAbout);
    if (arguments.exitStatus) return *arguments.exitStatus;
    if (arguments.operands.size() != 2) {
        std::cerr << "usage: make-track-rec SOURCE OUTPUT\n";
        return 2;
    }
    const std::string& source = arguments.operands[0];
    const std::string& output = arguments.operands[1];
    // The same reading and writing as `quendal import-tracks`: the whole file
    // through a temporary file and a rename, replacing what OUTPUT held.
    if (!quendal::tracks::importTracks(source, output, /*force=*/true, std::cerr)) return 1;
    std::cout << "make-track-rec: " << output << " written\n";
    return 0;
}
