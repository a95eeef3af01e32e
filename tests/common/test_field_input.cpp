/*
 * Checks Module::readField, which edits one field on the screen from scripted keys and returns the
 * typed text with the code of an extended key. The same call behaves differently under the
 * betting, tracks and factors profiles, so the table of cases names the profile for each. readWith
 * runs a case on a fresh machine and returns both the result and the field's cells, because the
 * two can differ. The last tests look at the blinking cursor and at a field laid over the end of a
 * prompt.
 */
#include <gtest/gtest.h>

#include <string>

#include "betting/betting_profile.h"
#include "common/module.h"
#include "factors/factors_profile.h"
#include "tests/support/test_support.h"
#include "tracks/tracks_profile.h"

namespace quendal {
namespace {

struct Outcome {
    FieldResult result;
    std::string field;  // the field's cells after the call, as bytes
};

// Runs one readField at row 10, column 20, on a screen prepared with dots.
Outcome readWith(const Profile& profile, std::string_view keys, int length, InputClass inputClass,
                 std::string_view defaultText = {}) {
    test_support::TempFolder folder;
    HeadlessMachine machine(folder.path(), keys);
    Module module(machine, profile);
    machine.screen().moveCursor(10, 1);
    // The dots show which cells the field really overwrites, as blanks would look the same as its
    // padding.
    machine.screen().write(std::string(80, '.'));
    Outcome out;
    // The field starts at the sum of the two column arguments, 15 + 5 = 20, which is index 19 in
    // the row's bytes.
    out.result = module.readField(10, 15, 5, length, inputClass, defaultText);
    out.field = machine.screen().rowBytes(10).substr(19, static_cast<std::size_t>(length));
    return out;
}

// extendedKey is 0 when no such key is reported, 72 for Up and 80 for Down. text is what the
// caller gets and field is what stays on the screen.
struct FieldCase {
    const char* name;
    const Profile* profile;
    const char* keys;
    int length;
    InputClass inputClass;
    const char* defaultText;
    const char* text;
    int extendedKey;
    const char* field;
};

// A default is shown but not returned: Enter on N gives empty text with N still in the field, so
// the caller must supply the default itself. Typed letters become capitals, while a default keeps
// its case. The numeric class depends on the profile: betting takes blank and comma but no minus,
// factors takes minus but neither of those, and tracks takes comma and point. After typing, Down
// is reported under tracks and dropped under the other two.
TEST(ReadField, TableOfCases) {
    const Profile* B = &kBettingProfile;
    const Profile* T = &kTracksProfile;
    const Profile* F = &kFactorsProfile;
    const FieldCase cases[] = {
        {"one char ends at once", B, "x", 1, InputClass::Any, "", "X", 0, "X"},
        {"enter on empty", B, "{ENTER}", 1, InputClass::Any, "", "", 0, " "},
        {"up before typing", B, "{UP}", 3, InputClass::Any, "", "", 72, "   "},
        {"up before typing shows default", T, "{UP}", 3, InputClass::Any, "ab", "", 72, "ab "},
        {"typed then enter", B, "ab{ENTER}", 3, InputClass::Any, "", "AB", 0, "AB "},
        {"escape tab ignored", B, "{ESC}{TAB}{BS}k{ENTER}", 3, InputClass::Any, "", "K", 0, "K  "},
        {"backspace drops last", F, "ab{BS}c{ENTER}", 4, InputClass::Any, "", "AC", 0, "AC  "},
        {"betting numeric takes blank", B, "1 -2{ENTER}", 4, InputClass::Numeric, "", "1 2", 0, "1 2 "},
        {"betting numeric takes comma", B, "1,5{ENTER}", 4, InputClass::Numeric, "", "1,5", 0, "1,5 "},
        {"factors numeric takes minus", F, "-1, 5{ENTER}", 4, InputClass::Numeric, "", "-15", 0, "-15 "},
        {"tracks numeric no blank no minus", T, "1 -,.2{ENTER}", 5, InputClass::Numeric, "", "1,.2", 0,
         "1,.2 "},
        {"date class", T, "12/3a{ENTER}", 6, InputClass::Date, "", "12/3", 0, "12/3  "},
        {"default shown then kept on enter", B, "{ENTER}", 1, InputClass::Any, "N", "", 0, "N"},
        {"typing replaces default", B, "y", 1, InputClass::Any, "N", "Y", 0, "Y"},
        {"long default is cut", B, "{ENTER}", 2, InputClass::Any, "ABCDE", "", 0, "AB"},
        {"tracks keeps extended after typing", T, "12{DOWN}{ENTER}", 4, InputClass::Any, "", "12", 80,
         "12  "},
        {"betting drops extended after typing", B, "12{DOWN}{ENTER}", 4, InputClass::Any, "", "12", 0,
         "12  "},
        {"factors drops extended after typing", F, "12{DOWN}{ENTER}", 4, InputClass::Any, "", "12", 0,
         "12  "},
        {"full field ends", F, "abcz", 3, InputClass::Any, "", "ABC", 0, "ABC"},
        {"high codes pass class 0", B, "\x81{ENTER}", 2, InputClass::Any, "", "\x81", 0, "\x81 "},
    };
    for (const FieldCase& c : cases) {
        const Outcome out = readWith(*c.profile, c.keys, c.length, c.inputClass, c.defaultText);
        EXPECT_EQ(out.result.fieldText, c.text) << c.name;
        EXPECT_EQ(out.result.extendedKey, c.extendedKey) << c.name;
        EXPECT_EQ(out.field, c.field) << c.name;
    }
}

TEST(ReadField, DefaultShorterThanFieldLeavesTheRestOfTheScreen) {
    const Outcome out = readWith(kBettingProfile, "{ENTER}", 5, InputClass::Any, "N");
    // These cells held dots before the call, so the four blanks after N were written by readField.
    EXPECT_EQ(out.field, "N    ");  // finishing pads the default over the whole field
}

TEST(ReadField, BlinksTheBlockAtTheCursor) {
    test_support::TempFolder folder;
    for (auto [idle, expected] : {std::pair{49, '\xDB'}, std::pair{55, '_'}, std::pair{115, '\xDB'}}) {
        // Nothing follows the idle polls, so the script ends inside readField and the screen stays
        // as it was at that poll.
        HeadlessMachine machine(folder.path(), "{IDLE " + std::to_string(idle) + "}");
        Module module(machine, kBettingProfile);
        EXPECT_THROW(module.readField(5, 10, 0, 3, InputClass::Any, ""), ScriptEnded);
        // The cast is needed because '\xDB' is negative where char is signed, while the cell holds
        // 0xDB unsigned.
        EXPECT_EQ(machine.screen().at(5, 10).ch, static_cast<std::uint8_t>(expected)) << idle;
        // The cell after the cursor keeps its underscore whether the block is on or off.
        EXPECT_EQ(machine.screen().at(5, 11).ch, '_');
    }
}

TEST(ReadField, AfterPromptCoversTheLastCharactersOfThePrompt) {
    test_support::TempFolder folder;
    HeadlessMachine machine(folder.path(), "7{ENTER}");
    Module module(machine, kTracksProfile);
    module.row = 22;
    module.centreLine("Enter number:    ");  // 17 characters from column 31
    // The field takes its place from the row and column that centreLine left. Two characters wide,
    // it covers the prompt's last two, columns 46 and 47, so the 7 lands at 46 with a blank after
    // it.
    const FieldResult result = module.readFieldAfterPrompt(2, InputClass::Numeric);
    EXPECT_EQ(result.fieldText, "7");
    EXPECT_EQ(machine.screen().rowBytes(22).substr(30, 17), "Enter number:  7 ");
}

}  // namespace
}  // namespace quendal
