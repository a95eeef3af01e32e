// The factor value editor and the Ultra file display, run headless.
#include <gtest/gtest.h>

#include "factors/factor_editor.h"
#include "factors/factors_profile.h"
#include "tests/factors/factor_fixture.h"

namespace quendal::factors {
namespace {

using test::centred;
using test::tableLine;

struct Edited {
    FactorFile file;
    bool returned = false;
    std::string hintRow;
};

Edited edit(std::string_view keys, FactorFile file = test::file("DEMO")) {
    quendal::test_support::TempFolder folder;
    HeadlessMachine machine(folder.path(), keys);
    Module module(machine, kFactorsProfile);
    Edited out;
    try {
        editFactorValues(module, file);
        out.returned = true;
    } catch (const ScriptEnded&) {
    }
    out.file = file;
    out.hintRow = machine.screen().rowText(24);
    return out;
}

TEST(FactorEditor, EntryRulesOnTheFirstFactor) {
    struct Case {
        const char* keys;
        std::int16_t kennel;
    } cases[] = {
        {"-200{ENTER}{F1}", -2000},
        {"200.1{ENTER}{F1}", 1000},
        {"-250{ENTER}{F1}", 1000},
        {"12.34{ENTER}{F1}", 123},
        {"1.2.3{ENTER}{F1}", 12},
        {"-{ENTER}{F1}", 0},
        {".{ENTER}{F1}", 0},
        {"100.25{F1}", 1002},  // six characters end the entry
        {"{ENTER}{F1}", 1000},
        {"12{UP}{F1}{DOWN}{ENTER}{F1}", 120},  // keys ignored once typing began
        {"12{BS}{BS}{F1}", 1000},
        {"-1.25{ENTER}{F1}", -12},
        {"{F1}", 1000},
    };
    for (const Case& c : cases) {
        const Edited e = edit(c.keys);
        EXPECT_TRUE(e.returned) << c.keys;
        EXPECT_EQ(e.file.values[0], c.kennel) << c.keys;
        for (std::size_t k = 1; k < kFactorCount; ++k) EXPECT_EQ(e.file.values[k], kDefaultValue) << c.keys;
    }
}

TEST(FactorEditor, CursorKeysWrapAroundTheTable) {
    // Up on Kennel goes to Wild Card; down on Wild Card back to Kennel.
    EXPECT_EQ(edit("{UP}5{ENTER}{F1}").file.values[8], 50);
    EXPECT_EQ(edit("{UP}{DOWN}7{ENTER}{F1}").file.values[0], 70);
    // Enter on every row cycles through the nine factors and back to Kennel.
    const Edited cycled = edit("{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}3{ENTER}{F1}");
    EXPECT_EQ(cycled.file.values[0], 30);
    EXPECT_EQ(cycled.file.values[1], kDefaultValue);
    // Other extended keys keep the row.
    EXPECT_EQ(edit("{LEFT}{F2}4{ENTER}{F1}").file.values[0], 40);
}

TEST(FactorEditor, ShowsTheTableAndTheDoneHint) {
    FactorFile f = test::file("MY FILE", 0, -5);
    f.values[4] = -2000;
    const Edited during = edit("9", f);  // stops in the second field
    EXPECT_FALSE(during.returned);
    EXPECT_EQ(during.hintRow, " F1-Done");
    quendal::test_support::TempFolder folder;
    HeadlessMachine machine(folder.path(), "1{ENTER}");
    Module module(machine, kFactorsProfile);
    try {
        editFactorValues(module, f);
    } catch (const ScriptEnded&) {
    }
    // The typed entry 1 stands in the Kennel row; the values below -999.9 and
    // the others in their six columns.
    EXPECT_TRUE(quendal::test_support::matchesGoldenScreen(machine.screen(), "factors-editor"));
    EXPECT_EQ(edit("{F1}").hintRow, "");  // removed on the way out
}

TEST(FactorEditor, UltraFileIsShownReadOnly) {
    quendal::test_support::TempFolder folder;
    HeadlessMachine machine(folder.path(), "5");
    Module module(machine, kFactorsProfile);
    const FactorFile f = test::file("BIG MEET", 25, 1234);
    showFactorValues(module, f);  // one key ends the pause
    EXPECT_TRUE(machine.scriptUsedUp());
    const CellScreen& s = machine.screen();
    EXPECT_EQ(s.rowText(5), centred("File Display: BIG MEET"));
    EXPECT_EQ(s.rowText(6), centred("This is an ULTRA file with 25 races."));
    EXPECT_EQ(s.rowText(10), centred(tableLine("Kennel", " 123.4")));
    EXPECT_EQ(s.rowText(22), centred("Press any key to continue...5", 29));
}

}  // namespace
}  // namespace quendal::factors
