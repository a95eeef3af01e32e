// make-track-rec SOURCE OUTPUT: builds a TRACK.REC from its readable source
// (format in readable_tracks.h and docs/tracks.md).
#include <fstream>
#include <iostream>
#include <sstream>

#include "options/program_options.h"
#include "tracks/readable_tracks.h"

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
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "make-track-rec: cannot read " << source << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const auto tracks = quendal::tracks::parseReadableTracks(text.str(), errors);
    for (const std::string& e : errors) std::cerr << source << ": " << e << "\n";
    if (!errors.empty()) return 1;
    const std::string bytes = quendal::tracks::buildTrackFile(tracks);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "make-track-rec: cannot write " << output << "\n";
        return 1;
    }
    std::cout << "make-track-rec: " << tracks.size() << " tracks written to " << output << "\n";
    return 0;
}
