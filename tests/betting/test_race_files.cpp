// Reading the race index text and the race files, including files outside
// the format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "betting/betting_profile.h"
#include "betting/race_files.h"
#include "tests/support/test_support.h"

namespace quendal::betting {
namespace {

using quendal::test_support::TempFolder;
using quendal::test_support::writeFile;

// Feeds race files as plain bytes to the reader and compares the dogs, the reported damage and the
// line numbers that result; the last tests load real files from a temporary folder. The helpers
// come in pairs: fileOf() writes a race and numbered() gives the dogs expected from it, while
// parse() reads bytes into slot 1 and dogsOf() turns a slot of the table into a list. Content
// outside the format still gives a defined race, so the dogs read and the damage reported are
// checked separately.
struct Dog {
    std::string name;
    int score;
    friend bool operator==(const Dog&, const Dog&) = default;
    // GoogleTest finds this by its name and signature and uses it in failure messages, so a dog
    // shows as Ace=4 and not as raw bytes.
    friend void PrintTo(const Dog& d, std::ostream* os) { *os << d.name << "=" << d.score; }
};

// Slots and dogs count from 1. Only entries up to the dog count are taken, so anything left behind
// beyond it does not show here.
std::vector<Dog> dogsOf(const ScoreTable& table, int slot) {
    std::vector<Dog> dogs;
    for (int i = 1; i <= table.dogCount[slot]; ++i)
        dogs.push_back({table.dogName[slot][i], table.score[slot][i]});
    return dogs;
}

std::vector<Dog> parse(std::string_view bytes) {
    ScoreTable table;
    SequentialFieldReader reader(bytes);
    // The damage returned is dropped; only the dogs matter to the callers.
    readRace(reader, table, 1);
    return dogsOf(table, 1);
}

std::vector<Dog> numbered(int count) {
    std::vector<Dog> dogs;
    for (int i = 1; i <= count; ++i) dogs.push_back({"D" + std::to_string(i), i});
    return dogs;
}

// The count is a text of its own and need not agree with the dogs written: fileOf("5", 3)
// announces five and holds three.
std::string fileOf(std::string_view count, int dogs) {
    std::string bytes = std::string(count) + "\r\n";
    for (int i = 1; i <= dogs; ++i) bytes += "\"D" + std::to_string(i) + "\"," + std::to_string(i) + "\r\n";
    return bytes;
}

TEST(RaceFiles, ReadsCountNamesAndScores) {
    // Commas and line ends separate fields alike, so a whole race may stand on one line. A comma
    // inside quotes belongs to the name, and fields after the announced dogs are not read. A score
    // of 97.5 lies halfway between 97 and 98 and goes to the even 98.
    struct Case {
        std::string bytes;
        std::vector<Dog> dogs;
    } cases[] = {
        {"3\r\n\"Swift Comet\",112\r\n\"Lady, Be Good\",97.5\r\n\"Blue Moon\",-4\r\nextra,9\r\n",
         {{"Swift Comet", 112}, {"Lady, Be Good", 98}, {"Blue Moon", -4}}},
        {"2,Ace,3.5,Deuce,2.5", {{"Ace", 4}, {"Deuce", 2}}},        // halves to the even neighbour
        {"2\n  Ace  ,  7x\nBee,none\n", {{"Ace", 7}, {"Bee", 0}}},  // a score with no number reads 0
        {"0\r\nAce,5\r\n", {}},
        {"none,Ace,5", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.bytes), c.dogs) << c.bytes;
}

// Counts outside 0..16 or not whole, and files shorter than their count.
TEST(RaceFiles, OddCountsAndShortFiles) {
    // The count is rounded, halves to the even neighbour, and held within 0 to 16: "2.5" gives 2,
    // "3.5" gives 4, "16.4" gives 16 and "-3" gives 0. A dog counts only when both its fields are
    // there, so a file ending in "D3" or "D3," yields two dogs. Scores are held within the range
    // of 16 bits, as 99999 becoming 32767 shows.
    struct Case {
        std::string bytes;
        std::vector<Dog> dogs;
    } cases[] = {
        {fileOf("20", 20), numbered(16)},  // the first 16 dogs
        {fileOf("16.4", 16), numbered(16)},
        {fileOf("2.5", 3), numbered(2)},
        {fileOf("3.5", 4), numbered(4)},
        {fileOf("-3", 2), {}},
        {fileOf("1E9", 16), numbered(16)},
        {fileOf("5", 3), numbered(3)},             // ends after dog 3
        {"3\r\nD1,1\r\nD2,2\r\nD3", numbered(2)},  // dog 3's score is missing
        {"3\r\nD1,1\r\nD2,2\r\nD3,", numbered(2)},
        {"4\r\nD1,1\r\nD2", numbered(1)},
        {"4", {}},
        {"4\x1A"
         "D1,1",
         {}},  // Ctrl-Z ends a PC text file
        {"", {}},
        {"2,D1,99999,D2,-99999", {{"D1", 32767}, {"D2", -32768}}},
        // A huge field keeps its first 255 characters; reading goes on after it.
        {"2,\"" + std::string(1 << 20, 'n') + "\",5," + std::string(1 << 20, '7') + ",D2,6",
         {{std::string(kMaxFieldLength, 'n'), 5}, {std::string(kMaxFieldLength, '7'), 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.bytes), c.dogs) << c.bytes;
}

// What lies outside the format is said, field by field, while the race is
// read as defined; what the format defines (no number reads 0) is no damage.
TEST(RaceFiles, SaysWhichFieldLiesOutsideTheFormat) {
    struct Case {
        std::string bytes;
        // Fields count from 1 through the whole file: the dog count is 1, the name of dog n is 2n
        // and its score 2n + 1. The name of dog 4 is thus field 8 and the score of dog 3 field 7.
        // If several fields are missing, the first of them is named.
        int field;  // 0: no damage
        std::string name, problem;
    } cases[] = {
        {fileOf("3", 3), 0, "", ""},
        {"2\nAce,none\nBee,7x\n", 0, "", ""},
        {"none,Ace,5", 0, "", ""},
        {fileOf("20", 20), 1, "dog count", "20 is outside 0 to 16"},
        {fileOf("-3", 2), 1, "dog count", "-3 is outside 0 to 16"},
        {fileOf("2.5", 3), 1, "dog count", "2.5 is not a whole number"},
        {fileOf("5", 3), 8, "name of dog 4", "the file ends before this field"},
        {"3\r\nD1,1\r\nD2,2\r\nD3", 7, "score of dog 3", "the file ends before this field"},
        {"2,D1,99999,D2,-4", 3, "score of dog 1", "99999 is outside -32768 to 32767"},
    };
    for (const Case& c : cases) {
        ScoreTable table;
        SequentialFieldReader reader{std::string_view(c.bytes)};
        const std::optional<RaceDamage> damage = readRace(reader, table, 1);
        // This must be a fatal check, since the lines below read the damage whenever the case does
        // not expect its absence. A failure ends the test and leaves the remaining cases
        // unchecked.
        ASSERT_EQ(damage.has_value(), c.field != 0) << c.bytes;
        if (!damage) continue;
        EXPECT_EQ(damage->field, c.field) << c.bytes;
        EXPECT_EQ(damage->fieldName, c.name) << c.bytes;
        EXPECT_EQ(damage->problem, c.problem) << c.bytes;
    }
}

TEST(RaceFiles, LineOfAField) {
    struct Case {
        std::string bytes;
        int field, line;
    } cases[] = {
        {"3\r\nAce,5\r\nBee,6\r\n", 1, 1},
        {"3\r\nAce,5\r\nBee,6\r\n", 2, 2},
        {"3\r\nAce,5\r\nBee,6\r\n", 5, 3},
        {"3\r\nAce,5\r\nBee,6\r\n", 7, 3},  // past the end: the last field's line
        {"3\nAce\n5\rBee,6", 5, 4},         // LF and a lone CR end lines too
        {"2\r\n\"Two\r\nlines, one field\",5\r\nBee,6", 4, 4},
        {"2\r\n\r\nBee", 3, 3},       // an empty field is a field on its own line
        {"1,\x1a\r\n\r\nAce", 3, 1},  // Ctrl-Z ends the file
        {"", 4, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(lineOfField(c.bytes, c.field), c.line) << c.bytes << " " << c.field;
}

TEST(RaceFiles, ReadingASlotAgainForgetsItsEarlierRace) {
    ScoreTable table;
    SequentialFieldReader first(std::string_view("3,A,1,B,2,C,3"));
    readRace(first, table, 2);
    SequentialFieldReader second(std::string_view("1,Z,9"));
    readRace(second, table, 2);
    EXPECT_EQ(dogsOf(table, 2), (std::vector<Dog>{{"Z", 9}}));
    // dogsOf() stops at the new count of 1, so the places of the former dogs 2 and 3 are looked at
    // directly.
    EXPECT_EQ(table.dogName[2][2], "");
    EXPECT_EQ(table.score[2][3], 0);
}

TEST(RaceFiles, LoadsPresentSlotsAndDeletesEmptyFiles) {
    TempFolder folder;
    HeadlessMachine machine(folder.path());
    Module module(machine, kBettingProfile);
    writeFile(folder / "BET001.DAT", "1,Solo,5");
    writeFile(folder / "BET003.DAT", "");
    writeFile(folder / "BET012.DAT", "2,A,1,B,2");
    // A well-formed race, but its number lies beyond the last slot, so it must not be loaded.
    writeFile(folder / "BET016.DAT", "1,Never,1");
    ScoreTable table;
    loadRaceFiles(module, table);
    for (int s = 1; s <= kRaceSlots; ++s) EXPECT_EQ(table.onFile[s], s == 1 || s == 12) << s;
    EXPECT_FALSE(std::filesystem::exists(folder / "BET003.DAT"));
    EXPECT_EQ(table.dogCount[12], 2);
    EXPECT_EQ(table.dogName[1][1], "Solo");
}

TEST(RaceFiles, LoadsFromTheDataDrive) {
    TempFolder folder;
    HeadlessMachine machine(folder.path());
    Module module(machine, kBettingProfile);
    std::filesystem::create_directory(folder / "D");
    // Has to be set before loading. Drive D: is the subfolder D, while the default drive is the
    // folder itself. Both hold a race for slot 2, and the dog's name tells which one was read.
    module.dataDrive = "D:";
    writeFile(folder / "BET002.DAT", "1,OnC,5");
    writeFile(folder / "D" / "BET002.DAT", "1,OnD,5");
    ScoreTable table;
    loadRaceFiles(module, table);
    EXPECT_EQ(table.dogName[2][1], "OnD");
}

// The index text follows the rules of any field: quotes keep a comma inside, blanks around it are
// dropped, and an overlong text is cut at the field limit.
TEST(RaceFiles, IndexTextIsTheFirstField) {
    TempFolder folder;
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"Wentworth Park 12/06\r\nmore,fields\r\n", "Wentworth Park 12/06"},
        {"\"Sandown, Saturday night\",x", "Sandown, Saturday night"},
        {"  spaced  \r\n", "spaced"},
        {std::string(1000, 'x'), std::string(kMaxFieldLength, 'x')},
    };
    for (const Case& c : cases) {
        writeFile(folder / "BET000.DAT", c.bytes);
        EXPECT_EQ(readIndexText(folder / "BET000.DAT"), c.text) << c.bytes;
    }
    // A missing file gives an empty text and no error.
    EXPECT_EQ(readIndexText(folder / "MISSING.DAT"), "");
}

}  // namespace
}  // namespace quendal::betting
