// The track update menu and its dialogs, run headless: start-up, the list,
// update or add, delete, rename, the track menu, the save dialog, the
// messages and the disk errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tracks/tracks_test_support.h"
#include "tracks/tracks_program.h"

namespace quendal::tracks {
namespace {

using test_support::HookedMachine;
using test_support::runTracks;
using test_support::shownRow;
using test_support::slotMapIn;
using test_support::trackIn;
using test_support::trackNamed;
using test_support::TracksFolder;

struct TrackUpdateMenu : ::testing::Test {
    TracksFolder disk;
    std::unique_ptr<HeadlessMachine> machine;
    void run(std::string_view script) { machine = runTracks(disk, script); }
    std::string shown(int row) { return shownRow(*machine, row); }
    // The whole screen against tests/golden/NAME.txt.
    ::testing::AssertionResult screenIs(std::string_view name) {
        return quendal::test_support::matchesGoldenScreen(machine->screen(), name);
    }
    std::vector<TrackData> someTracks() { return {trackNamed("AB"), trackNamed("SP"), trackNamed("NK")}; }
};

TEST_F(TrackUpdateMenu, ShowsTitleListAndOptions) {
    disk.writeTracks(someTracks());
    run("");
    EXPECT_TRUE(screenIs("tracks-update-menu"));
}

TEST_F(TrackUpdateMenu, EnterZeroPointCommaAndFourLeaveForMenu) {
    for (const char* answer : {"{ENTER}", "0", ".", ",", "4", "{UP}4"}) {
        run(answer);
        EXPECT_EQ(machine->handedOverTo(), "C:MENU") << answer;
    }
    for (const char* answer : {"5", "9"}) {
        run(answer);
        EXPECT_EQ(machine->handedOverTo(), "") << answer;
        EXPECT_TRUE(screenIs("tracks-update-menu-empty")) << answer;
    }
}

TEST_F(TrackUpdateMenu, AddingATrackPutsItOnFileBeforeTheTrackMenu) {
    run("1ab{ENTER}");
    EXPECT_TRUE(screenIs("tracks-track-menu"));
    const std::string bytes = disk.fileBytes();
    EXPECT_EQ(slotMapIn(bytes)[0], 55);
    EXPECT_EQ(bytes.substr(80), encodeTrackBlock(trackNamed("AB")));

    // Answering N in the save dialog leaves the empty track on file.
    run("1ab{ENTER}4n");
    EXPECT_EQ(shown(4), "     AB");
    EXPECT_EQ(slotMapIn(disk.fileBytes())[1], 0);
}

TEST_F(TrackUpdateMenu, LookupsTakeLowerCaseAndAskAgainAfterAKeyCode) {
    disk.writeTracks(someTracks());
    run("1nk{ENTER}");
    EXPECT_TRUE(screenIs("tracks-track-menu-nk"));
    run("1ab{DOWN}{ENTER}");  // the key code comes back with the text: asked again
    EXPECT_TRUE(screenIs("tracks-initials-asked-again"));
    EXPECT_EQ(disk.fileBytes().size(), 80u + 3 * kBlockBytes);
}

TEST_F(TrackUpdateMenu, TrackMenuRefusesOtherSelections) {
    disk.writeTracks(someTracks());
    run("1sp{ENTER}{ENTER}{UP}5.0");
    EXPECT_TRUE(screenIs("tracks-track-menu-refused"));
}

TEST_F(TrackUpdateMenu, SaveDialogDefaultsToYesAndIgnoresOtherAnswers) {
    disk.writeTracks(someTracks());
    run("1sp{ENTER}4");
    EXPECT_EQ(shown(16), "         Save? Y");
    run("1sp{ENTER}4{F1}x{ENTER}");
    EXPECT_TRUE(screenIs("tracks-update-menu"));
}

TEST_F(TrackUpdateMenu, DeleteAsksAndRemovesTheTrackFromTheList) {
    disk.writeTracks(someTracks());
    run("2sp{ENTER}");
    EXPECT_TRUE(screenIs("tracks-delete-question"));
    for (const char* keep : {"n", "{ENTER}", "{F1}", "x{ENTER}"}) {
        run(std::string("2sp{ENTER}") + keep);
        EXPECT_EQ(slotMapIn(disk.fileBytes())[1], 195) << keep;
    }
    const std::string before = disk.fileBytes();
    run("2sp{ENTER}y");
    const std::string after = disk.fileBytes();
    EXPECT_EQ(slotMapIn(after)[1], 0);
    EXPECT_EQ(after.substr(80), before.substr(80));
    EXPECT_EQ(shown(4), "     AB");
    EXPECT_EQ(shown(5), "     NK");  // no gap
    run("1new{ENTER}4y");
    EXPECT_EQ(trackIn(disk.fileBytes(), 2).initials, "NEW ");
    EXPECT_EQ(shown(5), "     NEW");
}

TEST_F(TrackUpdateMenu, CursorUpAtTheQuestionStartsTheDeleteAgain) {
    disk.writeTracks(someTracks());
    run("2sp{ENTER}{UP}");
    EXPECT_TRUE(screenIs("tracks-delete-asked-again"));
    EXPECT_EQ(shown(20), "");
}

TEST_F(TrackUpdateMenu, NotFoundAndAlreadyExistsMessages) {
    disk.writeTracks(someTracks());
    run("2xy{ENTER}");
    EXPECT_TRUE(screenIs("tracks-delete-not-found"));
    run("2xy{ENTER}q");
    EXPECT_TRUE(screenIs("tracks-update-menu"));
    run("3xy{ENTER}");
    EXPECT_TRUE(screenIs("tracks-rename-not-found"));
    run("3ab{ENTER}ab{ENTER}");
    EXPECT_TRUE(screenIs("tracks-rename-exists-ab"));
    run("3ab{ENTER}nk{ENTER}");
    EXPECT_TRUE(screenIs("tracks-rename-exists-nk"));
}

TEST_F(TrackUpdateMenu, RenameKeepsTheSlotAndData) {
    TrackData ab = trackNamed("AB");
    ab.kennelInitials[1] = "KEN";
    ab.kennelRating[1] = 400;
    disk.writeTracks({ab, trackNamed("SP")});
    run("3ab{ENTER}");
    EXPECT_EQ(shown(16), "         Enter the New Name.");
    EXPECT_TRUE(screenIs("tracks-rename-new-name"));
    run("3ab{ENTER}{ENTER}");  // no new name: nothing changes
    EXPECT_EQ(trackIn(disk.fileBytes(), 1).initials, "AB  ");
    run("3ab{ENTER}won{ENTER}");
    const std::string bytes = disk.fileBytes();
    EXPECT_EQ(slotMapIn(bytes)[0], computeSignature("WON"));
    TrackData renamed = ab;
    renamed.initials = "WON ";
    EXPECT_EQ(bytes.substr(blockOffset(1), kBlockBytes), encodeTrackBlock(renamed));
    EXPECT_EQ(shown(4), "     WON");
}

TEST_F(TrackUpdateMenu, FullDatabaseRefusesOnlyNewTracks) {
    std::vector<TrackData> fifty;
    for (int i = 1; i <= kSlots; ++i) fifty.push_back(trackNamed("T" + std::to_string(i)));
    disk.writeTracks(fifty);
    run("");
    EXPECT_EQ(shown(13), "     T10            T20            T30            T40            T50");
    run("1new{ENTER}");
    EXPECT_TRUE(screenIs("tracks-database-full"));
    run("1t50{ENTER}");
    EXPECT_TRUE(screenIs("tracks-track-menu-t50"));
}

TEST_F(TrackUpdateMenu, SwapPromptsComeBeforeTheFileAndOnLeaving) {
    std::filesystem::remove(disk.folder / "CONFIG.FIL");  // one drive: swap prompts
    disk.writeTracks(someTracks());
    run("");
    EXPECT_TRUE(screenIs("tracks-swap-prompt"));
    EXPECT_EQ(shown(4), "");  // the list is read only once the data disk is in
    run("{IDLE} 4{IDLE} ");
    EXPECT_EQ(machine->handedOverTo(), "MENU");
}

TEST_F(TrackUpdateMenu, UnwritableFileIsReportedAndNothingIsAdded) {
    std::filesystem::create_directory(disk.trackFile());
    run("");
    EXPECT_TRUE(screenIs("tracks-cannot-read"));
    run("x1");
    EXPECT_TRUE(screenIs("tracks-cannot-read-again"));
    std::filesystem::remove(disk.trackFile());
    if (std::filesystem::exists("/dev/full")) {
        std::filesystem::create_symlink("/dev/full", disk.trackFile());
        run("1ab{ENTER}");
        EXPECT_EQ(shown(16), "     TRACK.REC could not be written: the disk is full or write-protected.");
        EXPECT_TRUE(screenIs("tracks-cannot-write"));
        run("1ab{ENTER}x");
        EXPECT_TRUE(screenIs("tracks-update-menu-empty"));
        EXPECT_EQ(shown(4), "");
    }
}

TEST_F(TrackUpdateMenu, FailedSaveOrDeleteIsReportedAndChangesNothing) {
    disk.writeTracks(someTracks());
    const auto aside = disk.folder / "AWAY.REC";
    // Runs the script; once the row shows the text, TRACK.REC can no longer be written.
    auto runUntil = [&](int row, std::string_view text, std::string_view script) {
        auto hooked = std::make_unique<HookedMachine>(disk.folder.path(), std::string(script) + "{IDLE 50}");
        hooked->onScreen(row, std::string(text), [&] {
            std::filesystem::rename(disk.trackFile(), aside);
            std::filesystem::create_directory(disk.trackFile());
        });
        quendal::test_support::runHeadless(*hooked, &tracksMain);
        machine = std::move(hooked);
    };
    auto run = [&](std::string_view script) { runUntil(16, "Save?", script); };
    run("1sp{ENTER}3abc50{ENTER}{ENTER}4y");
    EXPECT_EQ(shown(16), "     TRACK.REC could not be written: the disk is full or write-protected.");
    std::filesystem::remove(disk.trackFile());
    std::filesystem::rename(aside, disk.trackFile());

    run("1sp{ENTER}3abc50{ENTER}{ENTER}4yx");
    EXPECT_EQ(shown(16), "         Save? Y");
    std::filesystem::remove(disk.trackFile());
    std::filesystem::rename(aside, disk.trackFile());
    EXPECT_EQ(trackIn(disk.fileBytes(), 2).kennelRating[1], 0);  // nothing was saved

    run("1sp{ENTER}3abc50{ENTER}{ENTER}4n");
    EXPECT_TRUE(screenIs("tracks-update-menu-after-failed-save"));
    std::filesystem::remove(disk.trackFile());
    std::filesystem::rename(aside, disk.trackFile());

    // A delete that cannot be written keeps the track in the slot map: the
    // list still has three tracks (unreadable now, so shown as ????).
    runUntil(21, "Are you sure?", "2sp{ENTER}y");
    EXPECT_EQ(shown(16), "     TRACK.REC could not be written: the disk is full or write-protected.");
    std::filesystem::remove(disk.trackFile());
    std::filesystem::rename(aside, disk.trackFile());
    runUntil(21, "Are you sure?", "2sp{ENTER}yx");
    EXPECT_EQ(shown(6), "     ????");
    std::filesystem::remove(disk.trackFile());
    std::filesystem::rename(aside, disk.trackFile());
    EXPECT_EQ(slotMapIn(disk.fileBytes())[1], 195);
}

}  // namespace
}  // namespace quendal::tracks
