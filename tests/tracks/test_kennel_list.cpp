// The kennel list: ranking, filing, overflow and removal at rating 0.
#include <gtest/gtest.h>

#include "tracks/kennel_list.h"

namespace quendal::tracks {
namespace {

// "AAA 250, BBB 100": the used entries of the list in order.
std::string listOf(const TrackData& t) {
    std::string out;
    for (int j = 1; j <= kKennels; ++j) {
        if (t.kennelInitials[j] == "   ") continue;
        if (!out.empty()) out += ", ";
        out += t.kennelInitials[j] + " " + std::to_string(t.kennelRating[j]);
    }
    return out;
}

TEST(KennelList, NewKennelsTakeTheirRankedPlace) {
    TrackData t;
    placeKennel(t, "LOW", 100);
    EXPECT_EQ(listOf(t), "LOW 100");
    placeKennel(t, "TOP", 500);
    EXPECT_EQ(listOf(t), "TOP 500, LOW 100");
    placeKennel(t, "MID", 300);
    placeKennel(t, "BBB", 300);
    placeKennel(t, "AB ", 300);
    // Equal ratings in the order of their initials (blank before letters).
    EXPECT_EQ(listOf(t), "TOP 500, AB  300, BBB 300, MID 300, LOW 100");
}

TEST(KennelList, AKennelOnTheListMovesInsteadOfBeingAddedTwice) {
    TrackData t;
    for (auto [k, r] : {std::pair{"AAA", 400}, {"BBB", 300}, {"CCC", 200}}) placeKennel(t, k, r);
    placeKennel(t, "CCC", 450);
    EXPECT_EQ(listOf(t), "CCC 450, AAA 400, BBB 300");
    placeKennel(t, "CCC", 100);
    EXPECT_EQ(listOf(t), "AAA 400, BBB 300, CCC 100");
}

TEST(KennelList, RatingZeroRemovesAKennelUnlessALaterZeroStandsBelow) {
    TrackData t;
    for (auto [k, r] : {std::pair{"AAA", 400}, {"BBB", 300}, {"CCC", 200}}) placeKennel(t, k, r);
    placeKennel(t, "AAA", 0);
    EXPECT_EQ(listOf(t), "BBB 300, CCC 200");

    TrackData z;
    placeKennel(z, "KKK", 400);
    placeKennel(z, "ZZZ", 0);  // a new kennel rated 0 keeps its place, shown blank
    EXPECT_EQ(listOf(z), "KKK 400, ZZZ 0");
    EXPECT_EQ(kennelEntryText(z, 2), std::string(11, ' '));
    placeKennel(z, "KKK", 0);  // stops just above the zero-rated kennel with later initials
    EXPECT_EQ(listOf(z), "KKK 0, ZZZ 0");

    // A kennel removed through the last entry leaves that entry empty (three
    // blanks): with 49 kennels listed, a new one rated 0 still takes it.
    TrackData n;
    for (int j = 1; j < kKennels; ++j) placeKennel(n, "K" + std::to_string(10 + j), 100 + j);
    placeKennel(n, n.kennelInitials[1], 0);
    EXPECT_EQ(n.kennelInitials[kKennels], "   ");
    placeKennel(n, "NEW", 500);
    placeKennel(n, "ZZZ", 0);
    EXPECT_EQ(n.kennelInitials[kKennels], "ZZZ");
    EXPECT_EQ(n.kennelRating[kKennels], 0);
}

TEST(KennelList, AFullListDropsItsLastEntryOnlyForABetterKennel) {
    TrackData t;
    for (int j = 1; j <= kKennels; ++j) {
        const std::string k = {static_cast<char>('A' + j / 26), static_cast<char>('A' + j % 26), 'X'};
        placeKennel(t, k, 100 + j);
    }
    const std::string lastInitials = t.kennelInitials[kKennels];
    ASSERT_EQ(t.kennelRating[kKennels], 101);
    placeKennel(t, "ZZZ", 101);  // equal rating, later initials: not added
    placeKennel(t, "NEW", 50);   // lower: not added
    EXPECT_EQ(t.kennelInitials[kKennels], lastInitials);
    placeKennel(t, "AAA", 101);  // equal rating, earlier initials: enters last
    EXPECT_EQ(t.kennelInitials[kKennels], "AAA");
    placeKennel(t, "TOP", 999);
    EXPECT_EQ(t.kennelInitials[1], "TOP");
    EXPECT_EQ(t.kennelRating[kKennels], 102);
    for (int j = 1; j < kKennels; ++j) EXPECT_FALSE(ranksAbove(t, j + 1, j)) << j;
}

TEST(KennelList, EntryText) {
    TrackData t;
    placeKennel(t, "AB ", 255);
    placeKennel(t, "CDE", 1000);
    EXPECT_EQ(kennelEntryText(t, 1), "CDE  100.0%");
    EXPECT_EQ(kennelEntryText(t, 2), "AB    25.5%");
    EXPECT_EQ(kennelEntryText(t, 3), std::string(11, ' '));
}

TEST(KennelList, RatingsBeyondTheWorkEntryCannotLeaveTheList) {
    TrackData t;  // as a damaged file might leave it: no ranking rule holds
    t.kennelInitials[1] = "AAA";
    t.kennelRating[1] = 32000;
    t.kennelInitials[2] = "BBB";
    t.kennelRating[2] = -300;
    placeKennel(t, "CCC", 32767);
    placeKennel(t, "BBB", 500);
    EXPECT_EQ(t.kennelInitials[1], "CCC");
}

}  // namespace
}  // namespace quendal::tracks
