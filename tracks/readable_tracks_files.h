// TRACK.REC to readable text and back, for backups, review and version
// control: the readable text is the one make-track-rec reads (see
// readable_tracks.h and docs/tracks.md), in UTF-8.
#pragma once

#include <filesystem>
#include <ostream>

#include "common/readable_import.h"

namespace quendal::tracks {
// Writes the TRACK.REC at trackRec as the readable text that make-track-rec
// reads, in UTF-8. False after one line on err when the file cannot be read; whether
// `out` took the text is for the caller to check, after flushing it.
bool exportTracks(const std::filesystem::path& trackRec, std::ostream& out, std::ostream& err);
// Builds TRACK.REC from a readable text file (as exportTracks writes and make-track-rec reads):
// through a temporary file and a rename (LockedDataFile), refusing to replace an existing
// file that holds a track (a slot of its map in use) unless force. False after one line on err naming file,
// line and field.
// The same steps as the command runs them (the text's limit, the build, what
// counts as a file that holds tracks).
ReadableImport readableTracksImport();
bool importTracks(const std::filesystem::path& source, const std::filesystem::path& trackRec, bool force,
                  std::ostream& err);
}  // namespace quendal::tracks
