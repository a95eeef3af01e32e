// Ranking and filing of the kennel list.
#include "tracks/kennel_list.h"

#include <utility>

#include "tracks/track_values.h"

namespace quendal::tracks {
namespace {

constexpr std::int16_t kAboveEveryRating = 9999;  // work entry 0: no kennel passes it
constexpr std::size_t kEntryWidth = 11;

void swapEntries(TrackData& track, int a, int b) {
    std::swap(track.kennelInitials[a], track.kennelInitials[b]);
    std::swap(track.kennelRating[a], track.kennelRating[b]);
}

// j stops at 1 as well, so that no rating read from a damaged file can move
// an entry past the work entry 0.
void moveUp(TrackData& track, int j) {
    while (j > 1 && ranksAbove(track, j, j - 1)) {
        swapEntries(track, j, j - 1);
        --j;
    }
}

void moveDown(TrackData& track, int j) {
    while (j < kOverflowEntry && ranksAbove(track, j + 1, j)) {
        swapEntries(track, j, j + 1);
        ++j;
    }
}

}  // namespace

bool ranksAbove(const TrackData& track, int a, int b) {
    if (track.kennelRating[a] != track.kennelRating[b]) return track.kennelRating[a] > track.kennelRating[b];
    return track.kennelInitials[a] < track.kennelInitials[b];
}

void placeKennel(TrackData& track, std::string_view initials, int rating) {
    const std::string blank(kKennelWidth, ' ');
    int entry = kOverflowEntry;
    bool isNew = true;
    for (int j = 1; j <= kKennels; ++j) {
        if (track.kennelInitials[j] == blank) {
            entry = j;
            break;
        }
        if (track.kennelInitials[j] == initials) {
            entry = j;
            isNew = false;
            break;
        }
    }
    track.kennelRating[0] = kAboveEveryRating;
    track.kennelRating[kOverflowEntry] = 0;
    track.kennelInitials[kOverflowEntry].clear();

    track.kennelInitials[entry] = std::string(initials);
    track.kennelRating[entry] = static_cast<std::int16_t>(rating);
    if (isNew || ranksAbove(track, entry, entry + 1)) {
        moveUp(track, entry);
    } else {
        moveDown(track, entry);
    }
    // A kennel that moved down into the overflow entry swapped the work
    // entry's empty initials into entry 50. That entry is now empty, and an
    // empty entry holds three blanks, so that the next search finds it free.
    if (track.kennelInitials[kKennels].empty()) track.kennelInitials[kKennels] = blank;
}

std::string kennelEntryText(const TrackData& track, int entry) {
    const std::string& initials = track.kennelInitials[entry];
    if (initials.empty() || initials == std::string(kKennelWidth, ' ') || track.kennelRating[entry] == 0) {
        return std::string(kEntryWidth, ' ');
    }
    return fitText(initials, kKennelWidth) + "  " + formatRating(track.kennelRating[entry]) + "%";
}

}  // namespace quendal::tracks
