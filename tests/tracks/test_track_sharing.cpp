// TRACK.REC shared by two copies of tracks: interleaved adds, edits, renames
// and deletes keep every confirmed change; a change stopped at any step of
// its file replacement leaves the file as before or as after; a file locked
// by another program is reported and left alone.
#include <gtest/gtest.h>

#include <chrono>

#include "common/locked_data_file.h"
#include "tests/tracks/tracks_test_support.h"
#include "tracks/track_database.h"
#include "tracks/tracks_program.h"

namespace quendal::tracks {
namespace {

using namespace std::chrono_literals;
using test_support::shownRow;
using test_support::slotMapIn;
using test_support::trackIn;
using test_support::trackNamed;
using test_support::TracksFolder;
using Page = TracksProgram::Page;

constexpr std::string_view kInUseMessage = "TRACK.REC is in use by another program; try again.";

// One copy of the program on the shared folder, driven a step at a time:
// each step types keys into a page and runs it, and the track update menu
// after it as the program does, until the keys are used up.
struct Copy {
    HeadlessMachine machine;
    TracksProgram program;
    explicit Copy(const TracksFolder& disk, std::chrono::milliseconds patience = kLockPatience)
        : machine(disk.folder.path()), program(machine, patience) {}

    ::testing::AssertionResult start(std::string_view keys) {
        machine.addKeys(std::string(keys) + "{IDLE 50}");
        try {
            program.run();
        } catch (const ScriptEnded&) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the program ended";
    }
    ::testing::AssertionResult step(Page page, std::string_view keys) {
        machine.addKeys(std::string(keys) + "{IDLE 50}");
        try {
            program.enter(page);
            for (;;) program.enter(Page::TrackUpdateMenu);
        } catch (const ScriptEnded&) {
            return ::testing::AssertionSuccess();
        } catch (const ProgramEnded&) {
        }
        return ::testing::AssertionFailure() << "the program ended";
    }
    std::string shown(int row) { return shownRow(machine, row); }
};

TEST(TrackSharing, TwoCopiesInterleavedKeepEveryConfirmedChange) {
    TracksFolder disk;
    disk.writeTracks({trackNamed("EE")});
    Copy a(disk), b(disk);
    ASSERT_TRUE(b.start(""));  // B holds the slot map of a file with EE alone

    // Both edit EE, different values; both save. Neither edit is lost.
    ASSERT_TRUE(a.start("1ee{ENTER}2a{ENTER}{F1}"));
    ASSERT_TRUE(b.step(Page::TrackUpdateMenu, "1ee{ENTER}11abc{ENTER}{F1}44y"));
    ASSERT_TRUE(a.step(Page::TrackMenu, "4y"));
    TrackData ee = trackIn(disk.fileBytes(), 1);
    EXPECT_EQ(ee.grade[1], "A ");
    EXPECT_EQ(ee.distanceText[1], "ABC  ");

    // Both add a track from maps that do not know the other's: two slots.
    ASSERT_TRUE(a.step(Page::TrackUpdateMenu, "1xx{ENTER}4y"));
    ASSERT_TRUE(b.step(Page::TrackUpdateMenu, "1yy{ENTER}3ykn40{ENTER}{ENTER}4y"));
    std::string bytes = disk.fileBytes();
    EXPECT_EQ(trackIn(bytes, 2).initials, "XX  ");
    EXPECT_EQ(trackIn(bytes, 3).initials, "YY  ");
    EXPECT_EQ(trackIn(bytes, 3).kennelRating[1], 400);
    EXPECT_EQ(slotMapIn(bytes)[1], computeSignature("XX"));
    EXPECT_EQ(slotMapIn(bytes)[2], computeSignature("YY"));

    // A adds a track B has just added: A opens B's track instead of a second one.
    ASSERT_TRUE(a.step(Page::TrackUpdateMenu, "1yy{ENTER}"));
    EXPECT_EQ(a.shown(15), std::string(29, ' ') + "Current Track: YY");
    EXPECT_EQ(a.program.currentSlot(), 3);
    ASSERT_TRUE(a.step(Page::TrackMenu, "4n"));

    // A has XX open when B renames it: A's save is refused, B's rename stays.
    ASSERT_TRUE(a.step(Page::TrackUpdateMenu, "1xx{ENTER}3kan50{ENTER}{ENTER}"));
    ASSERT_TRUE(b.step(Page::TrackUpdateMenu, "3xx{ENTER}zz{ENTER}"));
    ASSERT_TRUE(a.step(Page::TrackMenu, "4y"));
    EXPECT_EQ(a.shown(20), std::string(2, ' ') +
                               "Track 'XX  ' was renamed or deleted by another program; nothing was done.");
    bytes = disk.fileBytes();
    EXPECT_EQ(trackIn(bytes, 2).initials, "ZZ  ");
    EXPECT_EQ(trackIn(bytes, 2).kennelRating[1], 0);

    // B deletes YY, which A then opens from its older view: not found, nothing added.
    ASSERT_TRUE(b.step(Page::TrackUpdateMenu, "2yy{ENTER}y"));
    ASSERT_TRUE(a.step(Page::TrackUpdateMenu, "q2yy{ENTER}"));
    EXPECT_EQ(a.shown(20), std::string(27, ' ') + "Track 'YY  ' not found.");
    // A deletes ZZ while B has it open: B's save is refused.
    ASSERT_TRUE(b.step(Page::TrackUpdateMenu, "1zz{ENTER}2b{ENTER}{F1}"));
    ASSERT_TRUE(a.step(Page::TrackUpdateMenu, "q2zz{ENTER}y"));
    ASSERT_TRUE(b.step(Page::TrackMenu, "4y"));
    EXPECT_EQ(b.shown(20), std::string(2, ' ') +
                               "Track 'ZZ  ' was renamed or deleted by another program; nothing was done.");

    bytes = disk.fileBytes();
    SlotMap expected{};
    expected[0] = computeSignature("EE");
    EXPECT_EQ(slotMapIn(bytes), expected);
    ee = trackIn(bytes, 1);
    EXPECT_EQ(ee.grade[1], "A ");
    EXPECT_EQ(ee.distanceText[1], "ABC  ");
    EXPECT_EQ(trackIn(bytes, 2).grade[1], "  ");  // B's refused edit of ZZ
}

// Every change of the file, stopped after each step of its replacement as a
// kill would stop it, leaves the file as it was before or as it is after.
TEST(TrackSharing, AChangeStoppedAtAnyStepLeavesTheFileBeforeOrAfter) {
    struct Killed {};
    TrackData sp = trackNamed("SP");
    TrackData edited = sp;
    edited.grade[1] = "AA";
    struct Operation {
        const char* name;
        std::function<ChangeOutcome(TrackDatabase&)> run;
    } operations[] = {
        {"add", [](TrackDatabase& d) { return d.addTrack("NEW").outcome; }},
        {"rename", [](TrackDatabase& d) { return d.renameTrack(2, "SP", "WON"); }},
        {"save", [&](TrackDatabase& d) { return d.saveTrack(2, sp, edited); }},
        {"delete", [](TrackDatabase& d) { return d.deleteTrack(1, "AB"); }},
    };
    const ReplaceStep steps[] = {ReplaceStep::TemporaryWritten, ReplaceStep::TemporarySynced,
                                 ReplaceStep::Renamed, ReplaceStep::FolderSynced};
    for (const Operation& op : operations) {
        TracksFolder disk;
        disk.writeTracks({trackNamed("AB"), sp});
        const std::string before = disk.fileBytes();
        TrackDatabase database(disk.trackFile());
        ASSERT_EQ(op.run(database), ChangeOutcome::Done) << op.name;
        const std::string after = disk.fileBytes();
        ASSERT_NE(after, before) << op.name;
        for (ReplaceStep step : steps) {
            quendal::test_support::writeFile(disk.trackFile(), before);
            LockedDataFile::setReplaceHook([step](ReplaceStep reached) {
                if (reached == step) throw Killed{};
            });
            EXPECT_THROW(op.run(database), Killed) << op.name;
            LockedDataFile::setReplaceHook(nullptr);
            const bool renamed = step == ReplaceStep::Renamed || step == ReplaceStep::FolderSynced;
            EXPECT_EQ(disk.fileBytes(), renamed ? after : before)
                << op.name << " stopped at step " << static_cast<int>(step);
        }
    }
}

TEST(TrackSharing, AFileLockedByAnotherProgramIsReportedAndLeftAlone) {
    TracksFolder disk;
    disk.writeTracks({trackNamed("AB"), trackNamed("SP")});
    const std::string before = disk.fileBytes();
    DataFileFault fault = DataFileFault::None;
    std::optional<LockedDataFile> other = LockedDataFile::open(disk.trackFile(), fault);
    ASSERT_TRUE(other);

    Copy copy(disk, 20ms);
    ASSERT_TRUE(copy.start("1new{ENTER}"));  // an add
    EXPECT_EQ(copy.shown(20), std::string(14, ' ') + std::string(kInUseMessage));
    EXPECT_EQ(copy.shown(22), std::string(30, ' ') + "Press any key... _");
    ASSERT_TRUE(copy.step(Page::TrackUpdateMenu, "q1sp{ENTER}3abc50{ENTER}{ENTER}4y"));  // a save
    EXPECT_EQ(copy.shown(20), std::string(14, ' ') + std::string(kInUseMessage));
    ASSERT_TRUE(copy.step(Page::TrackUpdateMenu, "q2ab{ENTER}y"));  // a delete
    EXPECT_EQ(copy.shown(20), std::string(14, ' ') + std::string(kInUseMessage));
    EXPECT_EQ(disk.fileBytes(), before);

    // Once the other program lets go, the save asked again goes through.
    other.reset();
    ASSERT_TRUE(copy.step(Page::TrackUpdateMenu, "q1sp{ENTER}3abc50{ENTER}{ENTER}4y"));
    EXPECT_EQ(copy.shown(15), std::string(29, ' ') + " TRACK UPDATE MENU");
    EXPECT_EQ(trackIn(disk.fileBytes(), 2).kennelRating[1], 500);
}

// The save question comes back after the message, and saves once the other
// program has let go.
TEST(TrackSharing, ASaveRefusedForALockIsAskedAgain) {
    TracksFolder disk;
    disk.writeTracks({trackNamed("AB")});
    DataFileFault fault = DataFileFault::None;
    std::optional<LockedDataFile> other = LockedDataFile::open(disk.trackFile(), fault);
    ASSERT_TRUE(other);
    test_support::HookedMachine machine(disk.folder.path(), "1ab{ENTER}2a{ENTER}{F1}4yq{IDLE 50}");
    machine.onScreen(20, std::string(kInUseMessage), [&] { other.reset(); });
    TracksProgram program(machine, 20ms);
    EXPECT_THROW(program.run(), ScriptEnded);
    EXPECT_EQ(shownRow(machine, 16), "         Save? Y");
    EXPECT_EQ(trackIn(disk.fileBytes(), 1).grade[1], "  ");
    machine.addKeys("y{IDLE 50}");
    program.enter(Page::SaveDialog);  // the question as it stood
    EXPECT_EQ(trackIn(disk.fileBytes(), 1).grade[1], "A ");
}

}  // namespace
}  // namespace quendal::tracks
