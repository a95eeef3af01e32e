// Writing a TRACK.REC as its readable text, and the file as its layout
// defines it.
#include <algorithm>

#include "tracks/kennel_list.h"
#include "tracks/readable_track_words.h"
#include "tracks/readable_tracks.h"

namespace quendal::tracks {
namespace {

// The view of a file that the program reads: the slot map and the blocks.
struct FileView {
    // The map is decoded from its own fifty bytes, apart from the blocks, and a file shorter than
    // that has its other slots read as free.
    SlotMap map;
    // A view, not a copy: the caller's bytes must outlive this object.
    std::string_view bytes;

    explicit FileView(std::string_view fileBytes)
        : map(decodeSlotMap(completeRange(std::string(fileBytes.substr(0, kSlots)), 0, kSlots))),
          bytes(fileBytes) {}

    TrackData track(int slot) const {
        const std::size_t at = blockOffset(slot);
        // substr throws when its start lies past the end, so a block wholly beyond a short file
        // becomes an empty string, which completeRange then fills as an empty track.
        std::string block = at < bytes.size() ? std::string(bytes.substr(at, kBlockBytes)) : std::string();
        TrackData t;
        decodeTrackBlock(completeRange(std::move(block), at, kBlockBytes), t);
        return t;
    }
    // Gives 0 when every slot is free, so canonicalTrackFile then writes the header alone.
    int lastSlotInUse() const {
        int last = 0;
        for (int slot = 1; slot <= kSlots; ++slot) {
            if (map[slot - 1] != 0) last = slot;
        }
        return last;
    }
};

bool blank(std::string_view text) {
    // Empty text counts as blank too; a zero byte does not, since just spaces are passed over.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The kennel list is what filing its kennels in order gives: kennel lines
// then build it again. Otherwise (a damaged list) entry lines keep it as it stands.
bool rankedAsFiled(const TrackData& track) {
    TrackData filed;
    for (int j = 1; j <= kKennels; ++j) {
        if (!blank(track.kennelInitials[j]))
            placeKennel(filed, track.kennelInitials[j], track.kennelRating[j]);
    }
    // Initials and ratings are compared at every position, so one difference in either makes
    // writeTrack use entry lines.
    for (int j = 1; j <= kKennels; ++j) {
        if (filed.kennelInitials[j] != track.kennelInitials[j] ||
            filed.kennelRating[j] != track.kennelRating[j])
            return false;
    }
    return true;
}

void writeTrack(std::string& out, const TrackData& t, int slot, std::uint8_t signature) {
    out += "\ntrack " + textWord(t.initials) + " slot " + std::to_string(slot);
    // The signature is written just when it cannot be worked out from the initials. For "AB" the
    // computed value is 55, so a map byte of 55 adds nothing and 56 adds " signature 56".
    if (signature != computeSignature(t.initials)) out += " signature " + std::to_string(signature);
    out += "\n";
    for (int i = 1; i <= kGrades; ++i) {
        if (!blank(t.grade[i])) out += "grade " + std::to_string(i) + " " + textWord(t.grade[i]) + "\n";
    }
    for (int i = 1; i <= kDistances; ++i) {
        // A distance is left out only when its text, record and length are all empty. The number
        // on each line is the position, so gaps stay where they were.
        if (blank(t.distanceText[i]) && t.distanceRecord[i] == 0 && t.distanceLength[i] == 0) continue;
        out += "distance " + std::to_string(i) + " " + textWord(t.distanceText[i]) + " " +
               recordWord(t.distanceRecord[i]) + " " + lengthWord(t.distanceLength[i]) + "\n";
    }
    const bool ranked = rankedAsFiled(t);
    for (int j = 1; j <= kKennels; ++j) {
        // In a ranked list a blank entry already matches what filing leaves there, so it can go.
        // In an entry list a blank name with a rating other than 0 still needs its line.
        if (blank(t.kennelInitials[j]) && (ranked || t.kennelRating[j] == 0)) continue;
        // The + binds tighter than the ?:, so the position number belongs to entry lines alone.
        out += ranked ? "kennel " : "entry " + std::to_string(j) + " ";
        out += textWord(t.kennelInitials[j]) + " " + ratingWord(t.kennelRating[j]) + "\n";
    }
}

}  // namespace

std::string writeReadableTracks(std::string_view fileBytes) {
    const FileView file(fileBytes);
    std::string out(
        "# TRACK.REC as readable text (UTF-8). make-track-rec and import-tracks build it back.\n");
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (file.map[slot - 1] != 0) writeTrack(out, file.track(slot), slot, file.map[slot - 1]);
    }
    return out;
}

std::string canonicalTrackFile(std::string_view fileBytes) {
    const FileView file(fileBytes);
    std::string bytes = encodeHeader(file.map);
    // Free slots after the last one in use are dropped, while a free slot before it is written as
    // an empty block, without the records a deleted track left there. With slots 1 and 3 in use
    // the file is 80 + 3 * 400 = 1280 bytes.
    for (int slot = 1; slot <= file.lastSlotInUse(); ++slot) {
        bytes += file.map[slot - 1] != 0 ? encodeTrackBlock(file.track(slot))
                                         : missingBytes(blockOffset(slot), kBlockBytes);
    }
    return bytes;
}

}  // namespace quendal::tracks
