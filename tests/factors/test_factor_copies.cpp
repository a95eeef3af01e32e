// Two copies of factors on one folder, and kills in the middle of a write:
// every confirmed change survives, no save lands in another file's record,
// and FACTOR.VAL reads as before or after a change at every instant.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "factors/factor_file.h"
#include "tests/factors/factor_fixture.h"

namespace quendal::factors {
namespace {

using namespace std::chrono_literals;
using test::centred;
using test::FactorsRun;
using test::file;
using test::recordBytesOf;
using test::recordOf;

// A headless machine whose program runs on its own thread and waits for
// more keys when its script is used up, so that a test can interleave two
// programs key run by key run.
class SteppedMachine : public HeadlessMachine {
public:
    using HeadlessMachine::HeadlessMachine;

    Key pollKey() override {
        std::unique_lock lock(mutex_);
        if (scriptUsedUp() && !finishing_) {
            idle_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return !scriptUsedUp() || finishing_; });
            idle_ = false;
        }
        return HeadlessMachine::pollKey();
    }
    void discardTypedKeys() override {
        std::lock_guard lock(mutex_);
        HeadlessMachine::discardTypedKeys();
    }
    Key waitForKey(int polls) override {
        for (int i = 0; i < polls; ++i) {
            const Key key = pollKey();
            if (!key.isNone()) return key;
        }
        return Key::none();
    }
    Key waitForKey() override {
        for (;;) {
            const Key key = pollKey();
            if (!key.isNone()) return key;
        }
    }

    // Types the keys and waits until the program has taken them all and
    // waits for more, or has ended.
    ::testing::AssertionResult type(std::string_view keys) {
        std::unique_lock lock(mutex_);
        addKeys(keys);
        idle_ = false;
        changed_.notify_all();
        if (changed_.wait_for(lock, 10s, [&] { return (idle_ && scriptUsedUp()) || ended_; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the program did not take " << keys;
    }
    void finish() {
        std::lock_guard lock(mutex_);
        finishing_ = true;
        changed_.notify_all();
    }
    void ended() {
        std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }
    std::string row(int r) {
        std::lock_guard lock(mutex_);
        return screen().rowText(r);
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool idle_ = false;
    bool finishing_ = false;
    bool ended_ = false;
};

// One copy of the program, running on its own thread.
struct Copy {
    SteppedMachine machine;
    FactorsProgram program;
    std::thread thread;

    explicit Copy(const std::filesystem::path& folder) : machine(folder), program(machine) {
        thread = std::thread([this] {
            try {
                program.run();
            } catch (const RunEnds&) {
            }
            machine.ended();
        });
    }
    ~Copy() {
        machine.finish();
        thread.join();
    }
};

FactorFile withValue(FactorFile f, int k, std::int16_t value) {
    f.values[static_cast<std::size_t>(k)] = value;
    return f;
}

TEST(TwoCopies, InterleavedNewEditAndDeleteKeepEveryConfirmedChange) {
    FactorsRun run;  // the folder, CONFIG.FIL and MENU.EXE
    run.setFiles({file("F1"), file("F2"), file("F3")});
    Copy a(run.folder.path());
    Copy b(run.folder.path());
    ASSERT_TRUE(a.machine.type("1XX{ENTER}"));      // A: a new file in the editor
    ASSERT_TRUE(b.machine.type("1YY{ENTER}{F1}"));  // B: saves a new file meanwhile
    ASSERT_TRUE(a.machine.type("{F1}"));            // A's goes behind it, not over it
    EXPECT_EQ(recordOf(run.bytes(), 5), recordBytesOf(file("YY")));
    EXPECT_EQ(recordOf(run.bytes(), 6), recordBytesOf(file("XX")));

    ASSERT_TRUE(b.machine.type("2F2{ENTER}"));  // B: F2 (record 3) in the editor
    ASSERT_TRUE(a.machine.type("41{ENTER}Y"));  // A deletes F1: F2 moves to record 2
    EXPECT_EQ(a.machine.row(14), centred("Removing F1                  ...", 36) + "DONE!");
    ASSERT_TRUE(a.machine.type("x"));
    ASSERT_TRUE(b.machine.type("50{ENTER}{F1}"));  // B's save follows F2 there
    ASSERT_TRUE(a.machine.type("2F3{ENTER}{DOWN}70{ENTER}{F1}"));

    ASSERT_TRUE(b.machine.type("3"));  // B lists what both have done
    EXPECT_EQ(b.machine.row(7), centred(" 1)  F2", 25));
    EXPECT_EQ(b.machine.row(10), centred(" 4)  XX", 25));
    EXPECT_EQ(b.machine.row(11), "");
    ASSERT_TRUE(b.machine.type("x"));

    const std::vector<FactorFile> expected = {withValue(file("F2"), 0, 500), withValue(file("F3"), 1, 700),
                                              file("YY"), file("XX")};
    const auto built = buildFactorVal(expected);
    const std::string bytes = run.bytes();
    EXPECT_EQ(bytes.substr(0, built.size()), std::string(built.begin(), built.end()));
    EXPECT_EQ(recordOf(bytes, 6), recordBytesOf(file("XX")));  // left behind the count

    // A file deleted by one copy while the other edits it is not written anywhere.
    ASSERT_TRUE(b.machine.type("2YY{ENTER}"));
    ASSERT_TRUE(a.machine.type("4YY{ENTER}Yx"));
    const std::string afterDelete = run.bytes();
    ASSERT_TRUE(b.machine.type("{F1}"));
    EXPECT_EQ(b.machine.row(18), centred(kSavedFileGone));
    EXPECT_EQ(run.bytes(), afterDelete);
    ASSERT_TRUE(b.machine.type("x"));

    // A name taken by the other copy meanwhile is not made a second time.
    ASSERT_TRUE(a.machine.type("1ZZ{ENTER}"));
    ASSERT_TRUE(b.machine.type("1ZZ{ENTER}{F1}"));
    const std::string afterNew = run.bytes();
    ASSERT_TRUE(a.machine.type("{F1}"));
    EXPECT_EQ(a.machine.row(18), centred(kNameTaken));
    EXPECT_EQ(run.bytes(), afterNew);
    ASSERT_TRUE(a.machine.type("x"));

    // A file the other copy deleted while this one asked "Are you sure?" is
    // not deleted a second time: nothing else moves.
    ASSERT_TRUE(b.machine.type("4ZZ{ENTER}"));
    ASSERT_TRUE(a.machine.type("4ZZ{ENTER}Yx"));
    const std::string afterOtherDelete = run.bytes();
    ASSERT_TRUE(b.machine.type("Y"));
    EXPECT_EQ(b.machine.row(18), centred(kDeletedFileGone));
    EXPECT_EQ(run.bytes(), afterOtherDelete);
    ASSERT_TRUE(b.machine.type("x"));

    // Leaving late keeps the other copy's files: the count is read again.
    ASSERT_TRUE(b.machine.type("5"));
    ASSERT_TRUE(a.machine.type("5"));
    EXPECT_EQ(run.bytes(), afterOtherDelete);
    EXPECT_EQ(recordOf(afterOtherDelete, 1).substr(20, 2), std::string("\x04\x00", 2));
}

// Thrown by the replace hook to stop a write as a kill would.
struct Killed {};

struct KillCase {
    const char* what;
    std::vector<FactorFile> files;
    const char* keys;
};

TEST(KilledWrites, EveryStepOfEveryChangeLeavesTheFileBeforeOrAfter) {
    const std::vector<FactorFile> three = {file("A"), file("B", 9, 5), file("C")};
    const KillCase cases[] = {
        {"new file", three, "1NEW{ENTER}7{ENTER}{F1}"},
        {"first new file", {}, "1NEW{ENTER}{F1}"},
        {"edit", three, "23{ENTER}{DOWN}12{ENTER}{F1}"},
        {"replace", three, "1B{ENTER}Y{F1}"},
        {"delete", three, "41{ENTER}Y"},
        {"delete last", three, "43{ENTER}Y"},
        {"leave", {}, "5"},
    };
    constexpr ReplaceStep kSteps[] = {ReplaceStep::TemporaryWritten, ReplaceStep::TemporarySynced,
                                      ReplaceStep::Renamed, ReplaceStep::FolderSynced};
    for (const KillCase& c : cases) {
        FactorsRun clean;
        if (!c.files.empty()) clean.setFiles(c.files);
        const std::string before = clean.bytes();
        clean.run(c.keys);
        const std::string after = clean.bytes();
        ASSERT_NE(after, before) << c.what;
        for (const ReplaceStep step : kSteps) {
            FactorsRun run;
            if (!c.files.empty()) run.setFiles(c.files);
            LockedDataFile::setReplaceHook([step](ReplaceStep reached) {
                if (reached == step) throw Killed{};
            });
            bool killed = false;
            try {
                run.run(c.keys);
            } catch (const Killed&) {
                killed = true;
            }
            LockedDataFile::setReplaceHook({});
            EXPECT_TRUE(killed) << c.what;
            const bool renamed = step == ReplaceStep::Renamed || step == ReplaceStep::FolderSynced;
            EXPECT_EQ(run.bytes(), renamed ? after : before) << c.what << " step " << static_cast<int>(step);
        }
    }
}

// The record operations as they were, one record read or written at a time
// in place, against the whole-file operations, at a few thousand files.
TEST(ManyFiles, SearchAndDeleteGiveTheRecordsTheyGaveBefore) {
    constexpr int kFiles = 3000;
    quendal::test_support::TempFolder folder;
    const auto files = test::numberedFiles(kFiles);
    const auto built = buildFactorVal(files);
    const std::string bytes(built.begin(), built.end());
    const auto path = folder / "FACTOR.VAL";
    const auto inPlace = folder / "IN-PLACE.VAL";

    for (const char* name : {"F1", "F1500", "F3000", "F30000", "F"}) {
        quendal::test_support::writeFile(path, bytes);
        auto store = FileRecordStore::open(path);
        ASSERT_TRUE(store);
        const auto old = findFileByName(*store, kFiles + 1, name);
        auto view = viewOf(*factorValOnDisk(path)->snapshot());
        EXPECT_EQ(locateFile(view, 0, name), old.value_or(-1)) << name;
    }
    for (const int record : {2, 1500, kFiles + 1}) {
        quendal::test_support::writeFile(path, bytes);
        quendal::test_support::writeFile(inPlace, bytes);
        {
            auto store = FileRecordStore::open(inPlace);
            int last = kFiles + 1;
            ASSERT_TRUE(deleteFileRecord(*store, last, record));
        }
        const auto access = factorValOnDisk(path);
        const DeleteOutcome deleted =
            deleteFactorFile(*access, record, storedName("F" + std::to_string(record - 1)));
        ASSERT_EQ(deleted.result, ChangeOutcome::Done) << record;
        EXPECT_EQ(deleted.lastRecord, kFiles);
        EXPECT_TRUE(quendal::test_support::readFile(path) == quendal::test_support::readFile(inPlace))
            << record;
    }
}

}  // namespace
}  // namespace quendal::factors
