// make-track-rec SOURCE OUTPUT: builds a TRACK.REC from its readable source
// (format in readable_tracks.h and docs/tracks.md).
#include <fstream>
#include <iostream>
#include <sstream>

#include "tracks/readable_tracks.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-track-rec SOURCE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make-track-rec: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const auto tracks = quendal::tracks::parseReadableTracks(text.str(), errors);
    for (const std::string& e : errors) std::cerr << argv[1] << ": " << e << "\n";
    if (!errors.empty()) return 1;
    const std::string bytes = quendal::tracks::buildTrackFile(tracks);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "make-track-rec: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << "make-track-rec: " << tracks.size() << " tracks written to " << argv[2] << "\n";
    return 0;
}
