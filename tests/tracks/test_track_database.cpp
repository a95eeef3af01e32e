// TRACK.REC on disk: the slot map, lookups, slot reuse, damaged files and
// writes that fail.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "tests/tracks/tracks_test_support.h"
#include "tracks/kennel_list.h"
#include "tracks/track_database.h"
#include "tracks/track_values.h"
#include "tracks/tracks_profile.h"

namespace quendal::tracks {
namespace {

using quendal::test_support::readFile;
using quendal::test_support::writeFile;
using test_support::slotMapIn;
using test_support::trackIn;
using test_support::trackNamed;
using test_support::TracksFolder;

// Files of this process cannot grow past a size while it lives: a disk that
// is full from there on.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

struct TrackDatabaseTest : ::testing::Test {
    TracksFolder disk;
    HeadlessMachine machine{disk.folder.path()};
    Module module{machine, kTracksProfile};
    TrackDatabase database{module};

    TrackDatabaseTest() {
        module.programDrive = "C:";
        module.dataDrive = "C:";
    }

    // Adds a track as the update dialog does: the lowest free slot.
    int add(std::string_view initials) {
        const OpenedTrack added = database.addTrack(initials);
        EXPECT_EQ(added.outcome, ChangeOutcome::Done);
        EXPECT_TRUE(added.added);
        return added.slot;
    }
    int find(std::string_view initials) { return database.findTrack(initials).value(); }
    std::string initialsIn(int slot) { return database.readTrackInitials(slot).value(); }
};

TEST_F(TrackDatabaseTest, MissingOrEmptyFileHasFiftyFreeSlots) {
    EXPECT_EQ(database.loadSlotMap(), ChangeOutcome::Done);
    EXPECT_EQ(database.slotMap(), SlotMap{});
    EXPECT_FALSE(std::filesystem::exists(disk.trackFile()));  // reading does not create it
    writeFile(disk.trackFile(), "");
    EXPECT_EQ(database.loadSlotMap(), ChangeOutcome::Done);
    EXPECT_EQ(database.slotMap(), SlotMap{});
    EXPECT_EQ(database.findFreeSlot(), 1);
}

TEST_F(TrackDatabaseTest, FirstTrackGoesToSlotOneAsRecordsOneToSix) {
    database.loadSlotMap();
    EXPECT_EQ(add("AB"), 1);
    const std::string bytes = disk.fileBytes();
    ASSERT_EQ(bytes.size(), 6 * kRecordBytes);
    SlotMap expected{};
    expected[0] = 55;
    EXPECT_EQ(bytes.substr(0, 80), encodeHeader(expected));
    EXPECT_EQ(bytes.substr(80), encodeTrackBlock(trackNamed("AB")));
    EXPECT_EQ(database.slotMap(), expected);
}

TEST_F(TrackDatabaseTest, BytesPastTheLayoutOfALongFileAreKeptByAChange) {
    // Another program's file, longer than the 50 blocks: a change reads the
    // layout's bytes alone and leaves everything past them as it was.
    const std::string tail(1 << 20, '\x5A');
    writeFile(disk.trackFile(), std::string(kTrackFileBytes, '\0') + tail);
    database.loadSlotMap();
    EXPECT_EQ(add("AB"), 1);
    const std::string bytes = disk.fileBytes();
    ASSERT_EQ(bytes.size(), kTrackFileBytes + tail.size());
    EXPECT_EQ(bytes.substr(kRecordBytes, kBlockBytes), encodeTrackBlock(trackNamed("AB")));
    EXPECT_EQ(bytes.substr(kTrackFileBytes), tail);
}

TEST_F(TrackDatabaseTest, SharedSignatureIsConfirmedByTheStoredInitials) {
    database.loadSlotMap();
    add("AB");
    EXPECT_EQ(find("NK"), 0);  // same signature, other initials
    add("SP");
    add("NK");
    EXPECT_EQ(database.slotMap()[0], database.slotMap()[2]);
    EXPECT_EQ(find("AB"), 1);
    EXPECT_EQ(find("AB  "), 1);
    EXPECT_EQ(find("NK"), 3);
    EXPECT_EQ(find("SP"), 2);
    EXPECT_EQ(find("ABC"), 0);
}

TEST_F(TrackDatabaseTest, DeletedSlotIsReusedAndOverwritten) {
    database.loadSlotMap();
    for (const char* t : {"T1", "T2", "T3", "T4", "T5"}) add(t);
    const std::string before = disk.fileBytes();
    EXPECT_EQ(database.deleteTrack(3, "T3"), ChangeOutcome::Done);
    EXPECT_EQ(database.slotMap()[2], 0);
    EXPECT_EQ(disk.fileBytes().substr(80), before.substr(80));  // the block stays until reused
    EXPECT_EQ(add("NEW"), 3);
    const std::string after = disk.fileBytes();
    EXPECT_EQ(after.substr(blockOffset(3), kBlockBytes), encodeTrackBlock(trackNamed("NEW")));
    EXPECT_EQ(after.substr(80, blockOffset(3) - 80), before.substr(80, blockOffset(3) - 80));
    EXPECT_EQ(after.substr(blockOffset(4)), before.substr(blockOffset(4)));
    EXPECT_EQ(database.findFreeSlot(), 6);
}

TEST_F(TrackDatabaseTest, FullDatabaseHasNoFreeSlot) {
    SlotMap map;
    map.fill(7);
    writeFile(disk.trackFile(), encodeHeader(map));
    database.loadSlotMap();
    EXPECT_EQ(database.findFreeSlot(), 0);
    EXPECT_EQ(database.addTrack("NEW").outcome, ChangeOutcome::Full);
    EXPECT_EQ(disk.fileBytes(), encodeHeader(map));
}

TEST_F(TrackDatabaseTest, FileShorterThanItsSlotMapReadsAsEmptyTracksAndIsPaddedOnWrite) {
    SlotMap map{};
    map[0] = computeSignature("AB");
    map[1] = computeSignature("CD");
    map[2] = computeSignature("EF");
    TrackData ab = trackNamed("AB");
    ab.kennelRating[1] = 500;
    ab.kennelInitials[1] = "KEN";
    // Header, slot 1 whole, then only 37 bytes of slot 2: not a multiple of 80.
    const std::string block2 = encodeTrackBlock(trackNamed("CD"));
    writeFile(disk.trackFile(), encodeHeader(map) + encodeTrackBlock(ab) + block2.substr(0, 37));
    database.loadSlotMap();
    EXPECT_EQ(initialsIn(2), "CD  ");
    EXPECT_EQ(initialsIn(3), "    ");
    EXPECT_EQ(find("EF"), 0);
    TrackData got;
    ASSERT_TRUE(loadTrack(database.file(), 3, got));
    EXPECT_EQ(encodeTrackBlock(got), encodeTrackBlock(TrackData{}));

    // Writing slot 4 beyond the end fills the gap so that slots 2 and 3 read as before.
    EXPECT_EQ(add("GH"), 4);
    const std::string bytes = disk.fileBytes();
    ASSERT_EQ(bytes.size(), blockOffset(5));
    EXPECT_EQ(bytes.substr(blockOffset(2), kBlockBytes),
              block2.substr(0, 37) + missingBytes(blockOffset(2) + 37, kBlockBytes - 37));
    EXPECT_EQ(trackIn(bytes, 1).kennelInitials[1], "KEN");
    EXPECT_EQ(encodeTrackBlock(trackIn(bytes, 3)), encodeTrackBlock(TrackData{}));
    EXPECT_EQ(find("GH"), 4);
}

TEST_F(TrackDatabaseTest, ShortHeaderReadsTheMissingMapBytesAsFree) {
    writeFile(disk.trackFile(), std::string("\x37\x01", 2));
    database.loadSlotMap();
    EXPECT_EQ(database.slotMap()[0], 0x37);
    EXPECT_EQ(database.slotMap()[1], 0x01);
    EXPECT_EQ(database.findFreeSlot(), 3);
}

TEST_F(TrackDatabaseTest, RandomBytesGiveADefinedViewOfEverySlot) {
    std::mt19937 random(4);
    for (std::size_t length : {std::size_t{1}, std::size_t{79}, std::size_t{5000}, std::size_t{20080}}) {
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        writeFile(disk.trackFile(), bytes);
        database.loadSlotMap();
        for (int slot = 1; slot <= kSlots; ++slot) {
            TrackData t;
            ASSERT_TRUE(loadTrack(database.file(), slot, t));
            EXPECT_EQ(t.initials.size(), 4u);
            // Any stored number shows in its cell's width (out of range as asterisks).
            for (int i = 1; i <= kDistances; ++i) {
                EXPECT_EQ(formatRecord(t.distanceRecord[i]).size(), 5u);
                EXPECT_EQ(formatLength(t.distanceLength[i]).size(), 4u);
            }
            for (int j = 1; j <= kKennels; ++j) EXPECT_EQ(kennelEntryText(t, j).size(), 11u);
        }
        EXPECT_EQ(readFile(disk.trackFile()), bytes);  // reading never writes
    }
}

// Writes that fail: the file is not changed behind the user's back and the
// slot map in memory keeps what the file holds.
TEST_F(TrackDatabaseTest, WriteIntoADirectoryFailsAndKeepsTheSlotMap) {
    std::filesystem::create_directory(disk.trackFile());
    EXPECT_EQ(database.loadSlotMap(), ChangeOutcome::ReadFailed);
    EXPECT_EQ(database.addTrack("AB").outcome, ChangeOutcome::WriteFailed);
    EXPECT_EQ(database.slotMap(), SlotMap{});
}

TEST_F(TrackDatabaseTest, FullDiskFailsTheWrite) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::filesystem::create_symlink("/dev/full", disk.trackFile());
    EXPECT_EQ(database.addTrack("AB").outcome, ChangeOutcome::WriteFailed);
    EXPECT_EQ(database.deleteTrack(1, "AB"), ChangeOutcome::WriteFailed);
    EXPECT_EQ(database.slotMap(), SlotMap{});
}

// The file is replaced whole: when the disk fills up as the new file is
// written, neither the new block nor the header that would name it lands.
TEST_F(TrackDatabaseTest, DiskFillingUpUnderANewBlockLeavesTheHeaderAlone) {
    database.loadSlotMap();
    add("AB");
    const std::string before = disk.fileBytes();
    FileSizeLimit full(before.size());
    EXPECT_EQ(database.addTrack("SP").outcome, ChangeOutcome::WriteFailed);
    EXPECT_EQ(disk.fileBytes(), before);
    EXPECT_EQ(database.slotMap()[1], 0);
    // A track saved again in its own place needs no room: that still works.
    TrackData ab = trackNamed("AB");
    ab.grade[1] = "AA";
    EXPECT_EQ(database.saveTrack(1, trackNamed("AB"), ab), ChangeOutcome::Done);
    EXPECT_EQ(disk.fileBytes().substr(blockOffset(1), kBlockBytes), encodeTrackBlock(ab));
}

TEST_F(TrackDatabaseTest, ReadOnlyFileOrFolderFailsTheWrite) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    database.loadSlotMap();
    add("AB");
    const std::string before = disk.fileBytes();
    std::filesystem::permissions(disk.trackFile(), std::filesystem::perms::owner_read);
    EXPECT_EQ(database.addTrack("SP").outcome, ChangeOutcome::WriteFailed);
    EXPECT_EQ(disk.fileBytes(), before);
    EXPECT_EQ(database.slotMap()[1], 0);

    std::filesystem::remove(disk.trackFile());
    std::filesystem::permissions(disk.folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(database.addTrack("SP").outcome, ChangeOutcome::WriteFailed);
    EXPECT_FALSE(std::filesystem::exists(disk.trackFile()));
    std::filesystem::permissions(disk.folder.path(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace quendal::tracks
