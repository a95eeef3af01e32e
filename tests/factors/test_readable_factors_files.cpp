// FACTOR.VAL to readable text and back: the same bytes after the round
// trip (the demo's file, Ultra files, every byte in names), what export
// reads from a damaged file, and what import refuses.
#include <gtest/gtest.h>

#include <sstream>

#include "common/locked_data_file.h"
#include "factors/readable_factors.h"
#include "factors/readable_factors_files.h"
#include "tests/factors/factor_fixture.h"

namespace quendal::factors {
namespace {

using test::file;
namespace fs = std::filesystem;

// Sends FACTOR.VAL through exportFactors and importFactors and compares bytes. bytesOf() and
// readableBytes() build the expected file, from records or from text, and roundTrip() writes a
// file, exports it, imports the text into a second file and returns both results with the text and
// messages. The first tests check that names, counts and values survive. The later ones check
// damaged input, refused sources, the rule for replacing an existing file, a locked file and
// quoted names. Files are written only in temporary folders.
std::string bytesOf(const std::vector<FactorFile>& files) {
    const auto b = buildFactorVal(files);
    return std::string(b.begin(), b.end());
}

// The FACTOR.VAL bytes of a text that is not refused.
std::string readableBytes(std::string_view text) {
    auto parsed = parseReadableFactors(text);
    const auto* files = std::get_if<std::vector<FactorFile>>(&parsed);
    // Not fatal: a refused text gives an empty string, which the caller has to notice; the demo
    // test asserts on that.
    EXPECT_TRUE(files) << describe(std::get<Refusal>(parsed));
    return files ? bytesOf(*files) : std::string();
}

struct RoundTrip {
    bool exported = false;
    bool imported = false;
    std::string text;
    std::string errors;
    std::string bytes;
};

// The import goes to BACK.VAL, which does not exist yet, so it needs no force. Export and import
// share err, so errors holds the messages of both.
RoundTrip roundTrip(std::string_view factorVal) {
    quendal::test_support::TempFolder folder;
    quendal::test_support::writeFile(folder / "FACTOR.VAL", factorVal);
    RoundTrip r;
    std::ostringstream out;
    std::ostringstream err;
    r.exported = exportFactors(folder / "FACTOR.VAL", out, err);
    r.text = out.str();
    quendal::test_support::writeFile(folder / "factors.txt", r.text);
    r.imported = importFactors(folder / "factors.txt", folder / "BACK.VAL", false, err);
    r.errors = err.str();
    r.bytes = quendal::test_support::readFile(folder / "BACK.VAL");
    return r;
}

TEST(ReadableFactorsFiles, DemoFileComesBackByteForByte) {
    const std::string demo = readableBytes(
        quendal::test_support::readFile(fs::path(QUENDAL_SOURCE_DIR) / "demo/factors/factors.txt"));
    ASSERT_FALSE(demo.empty());
    const RoundTrip r = roundTrip(demo);
    ASSERT_TRUE(r.exported && r.imported) << r.errors;
    EXPECT_EQ(r.bytes, demo);
    // The numbers are laid out in columns, so the blanks between them are part of what is checked.
    EXPECT_NE(r.text.find("\nULTRA WINTER MEET    | 48 | 96.4   112.7  88.1"), std::string::npos) << r.text;
}

TEST(ReadableFactorsFiles, OddNamesRaceCountsAndValuesComeBack) {
    std::vector<FactorFile> files;
    // Each name takes 20 bytes, the longest a name can be, and the last takes bytes 241 to 255.
    // The first byte doubles as the race count, so these records differ in that too.
    for (int first = 1; first < 256; first += 20) {  // every byte but 0 in some name
        std::string name;
        for (int b = first; b < first + 20 && b < 256; ++b) name += static_cast<char>(b);
        files.push_back(file(name, static_cast<std::int16_t>(first)));
    }
    // These names break the rules for bare names or hold signs that the text format uses itself,
    // such as a bar, a hash, quotes and a backslash. The explicit std::string lengths keep the
    // zero bytes, which would end a C string.
    for (const std::string& name :
         {std::string("A\0B", 3), std::string("NUL AT END") + std::string(3, '\0'),
          std::string("QUOTE\"AND\\SLASH"), std::string("PIPE|NAME"), std::string("#HASH"),
          std::string("  LEADING"), std::string("lower"), std::string("12"), std::string(""),
          std::string("\"QUOTED\""), std::string("TWICE"), std::string("TWICE")}) {
        files.push_back(file(name));
    }
    // The two ends of the 16-bit range, for count and value alike.
    files.push_back(file("NEGATIVE", -32768, -32768));
    files.push_back(file("HIGHEST", 32767, 32767));
    files.push_back(file("SMALL", -3, -5));
    const std::string original = bytesOf(files);
    const RoundTrip r = roundTrip(original);
    ASSERT_TRUE(r.exported && r.imported) << r.errors << r.text;
    EXPECT_EQ(r.bytes, original);
    for (const char c : r.text)  // UTF-8 text: no byte of the file reaches it as a control code
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << static_cast<int>(c);
    EXPECT_NE(r.text.find("\n\"A\\x00B\""), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("\n\"\\\"QUOTED\\\"\" "), std::string::npos) << r.text;
    // The name that starts at byte 81, Q, reaches the backslash, byte 92, which must come out
    // doubled.
    EXPECT_NE(r.text.find("\n\"QRSTUVWXYZ[\\\\]"), std::string::npos) << r.text;
    // A bare name may stand only once in a source, so the repeated one has to be quoted for the
    // import to take it.
    EXPECT_NE(r.text.find("\nTWICE "), std::string::npos) << r.text;                // the first bare,
    EXPECT_NE(r.text.find("\n\"TWICE\" "), std::string::npos) << r.text;            // the second quoted
    EXPECT_NE(r.text.find("\n\"\u263A\u263B\u2665"), std::string::npos) << r.text;  // bytes 1, 2, 3 as glyphs
}

TEST(ReadableFactorsFiles, ExportWritesWhatTheProgramReads) {
    // A count beyond the records held gives the records there are; records
    // behind the count are not files; a count of 1 or an empty file, none.
    std::string damaged = bytesOf({file("A"), file("B")}) + test::recordBytesOf(file("STALE"));
    // Byte 21 is the low byte of the count. A count of 3 covers records 2 and 3 and leaves STALE
    // out; 9 reaches past the end at record 4, so STALE counts as a file.
    damaged[20] = 3;
    EXPECT_EQ(roundTrip(damaged).bytes, bytesOf({file("A"), file("B")}));
    damaged[20] = 9;
    EXPECT_EQ(roundTrip(damaged).bytes, bytesOf({file("A"), file("B"), file("STALE")}));
    EXPECT_EQ(roundTrip("").bytes, std::string(kRecordBytes, '\0'));

    quendal::test_support::TempFolder folder;
    // The second path is the folder itself: it exists but cannot be read as a data file, and gives
    // the same message.
    for (const fs::path& missing : {folder / "NONE.VAL", folder.path()}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_FALSE(exportFactors(missing, out, err));
        EXPECT_EQ(err.str(), missing.string() + ": cannot be read\n");
        EXPECT_FALSE(fs::exists(folder / "NONE.VAL"));  // export never makes a file
    }
}

TEST(ReadableFactorsFiles, ImportRefusesBadSourcesAndExistingFilesUnlessForced) {
    quendal::test_support::TempFolder folder;
    const auto source = folder / "factors.txt";
    const auto target = folder / "FACTOR.VAL";
    std::ostringstream err;
    // Clears err first, so each check sees the messages of the last import alone.
    auto import = [&](bool force) {
        err.str("");
        return importFactors(source, target, force, err);
    };
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"A | 0 | 1 2 3 4 5 6 7 8 9\n12 | 0 | 1 2 3 4 5 6 7 8 9\n",
         "line 2, NAME: the name begins with a number"},
        {"A | x | 1 2 3 4 5 6 7 8 9\n",
         "line 1, RACES: the race count must be a whole number from -32768 to 32767"},
        {"A | 0 | 1 2 3 4 5 6 7\n", "line 1, VALUES: expected nine values"},
        {"A | 0 | 1 2 1.25 4 5 6 7 8 9\n",
         "line 1, Class: value 1.25 is not a number from -3276.8 to 3276.7 with at most one decimal"},
    };
    // The target does not exist before this loop, so a file found after a refusal would have been
    // made by the import.
    for (const Case& c : cases) {
        quendal::test_support::writeFile(source, c.text);
        EXPECT_FALSE(import(false)) << c.text;
        EXPECT_EQ(err.str(), source.string() + ", " + c.error + "\n");
        EXPECT_FALSE(fs::exists(target)) << c.text;  // nothing written
    }
    quendal::test_support::writeFile(source, "NEW | 0 | 1 2 3 4 5 6 7 8 9\n");
    const std::string existing = bytesOf({file("OLD")});
    quendal::test_support::writeFile(target, existing);
    EXPECT_FALSE(import(false));
    EXPECT_EQ(err.str(), target.string() + ": already holds factor files; not replaced without --force\n");
    EXPECT_EQ(quendal::test_support::readFile(target), existing);
    // The same source was refused just above, so force alone makes the difference.
    EXPECT_TRUE(import(true)) << err.str();
    EXPECT_EQ(quendal::test_support::readFile(target), readableBytes("NEW | 0 | 1 2 3 4 5 6 7 8 9"));
    quendal::test_support::writeFile(target, "");  // an empty file is no factor file to keep
    EXPECT_TRUE(import(false)) << err.str();

    // Another program holding FACTOR.VAL: import waits, then says so.
    DataFileFault fault = DataFileFault::None;
    // held keeps the lock until the test ends. The import below is called with force, so its
    // refusal comes from the lock and not from the existing file.
    const auto held = LockedDataFile::open(target, fault);
    ASSERT_TRUE(held);
    const std::string before = quendal::test_support::readFile(target);
    EXPECT_FALSE(import(true));
    EXPECT_EQ(err.str(), target.string() + ": in use by another program; try again\n");
    // The import must not have emptied or changed the file before it met the lock.
    EXPECT_EQ(quendal::test_support::readFile(target), before);
    EXPECT_FALSE(importFactors(folder / "NONE.TXT", target, true, err));
}

// Without force the import is refused only where the count reaches a record that exists. Two stale
// records behind a count of 0 are replaced, and the result must be exactly the two records of the
// import, with no third left over from the longer file.
TEST(ReadableFactorsFiles, ImportReplacesWithoutForceOnlyAFileThatHoldsNoFactorFile) {
    quendal::test_support::TempFolder folder;
    const auto source = folder / "factors.txt";
    const auto target = folder / "FACTOR.VAL";
    quendal::test_support::writeFile(source, "NEW | 0 | 1 2 3 4 5 6 7 8 9\n");
    const std::string imported = readableBytes("NEW | 0 | 1 2 3 4 5 6 7 8 9");
    auto withCount = [](std::string bytes, std::int16_t count) {  // bytes 21-22, low byte first
        // A count of -1 is 0xFFFF in 16 bits, so both bytes become 0xFF.
        bytes[20] = static_cast<char>(count & 0xFF);
        bytes[21] = static_cast<char>((count >> 8) & 0xFF);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool replaced;
    } cases[] = {
        {"a count record of 0, as factors leaves it", bytesOf({}), true},
        {"a count record of 1", withCount(bytesOf({}), 1), true},
        {"stale records behind a count of 0", withCount(bytesOf({file("OLD"), file("GONE")}), 0), true},
        {"a negative count", withCount(bytesOf({file("OLD")}), -1), true},
        {"one factor file", bytesOf({file("OLD")}), false},
        {"a count past the end, one record there", withCount(bytesOf({file("OLD")}), 9), false},
    };
    for (const Case& c : cases) {
        quendal::test_support::writeFile(target, c.bytes);
        std::ostringstream err;
        EXPECT_EQ(importFactors(source, target, false, err), c.replaced) << c.what << ": " << err.str();
        EXPECT_EQ(quendal::test_support::readFile(target), c.replaced ? imported : c.bytes) << c.what;
        EXPECT_EQ(err.str(), c.replaced ? ""
                                        : target.string() +
                                              ": already holds factor files; not replaced without --force\n")
            << c.what;
    }
}

// Quotes lift the bans on lower case, leading digits and bars, and keep blanks in front; the limit
// of 20 characters stays. In the third case two hex escapes, a quote, a backslash, é and ⌂ become
// six bytes, the last two being 0x82 and 0x7F of code page 437.
TEST(ReadableFactorsFiles, QuotedNamesInTheSource) {
    struct Case {
        const char* text;
        std::string name;  // the stored bytes, or the error
    } cases[] = {
        {"\"abc\" | 0 | 1 2 3 4 5 6 7 8 9", "abc"},
        {"\"  12 | x\"|0|1 2 3 4 5 6 7 8 9", "  12 | x"},
        {"\"\\x00\\xFF\\\"\\\\\u00e9\u2302\" | 0 | 1 2 3 4 5 6 7 8 9", std::string("\0\xFF\"\\\x82\x7F", 6)},
        {"\"\" | 0 | 1 2 3 4 5 6 7 8 9", ""},
        {"\"A\\q\" | 0 | 1 2 3 4 5 6 7 8 9",
         "line 1, NAME: the name holds an escape other than \\\", \\\\ and \\xHH"},
        {"\"ABC | 0 | 1 2 3 4 5 6 7 8 9", "line 1, NAME: the name has no closing double quote"},
        {"\"\u20ac\" | 0 | 1 2 3 4 5 6 7 8 9",
         "line 1, NAME: the name holds a character that code page 437 cannot show"},
        {"\"ABCDEFGHIJKLMNOPQRSTU\" | 0 | 1 2 3 4 5 6 7 8 9",
         "line 1, NAME: the name is longer than 20 characters"},
        {"\"A\" 0 | 1 2 3 4 5 6 7 8 9", "line 1, NAME: expected NAME | RACES | nine values"},
    };
    for (const Case& c : cases) {
        const auto source = parseReadableFactors(c.text);
        // When a text due to be refused is accepted, its name is compared with the error message
        // and the case fails.
        if (const auto* files = std::get_if<std::vector<FactorFile>>(&source)) {
            ASSERT_EQ(files->size(), 1u) << c.text;
            EXPECT_EQ((*files)[0].name, c.name) << c.text;
        } else {
            EXPECT_EQ(describe(std::get<Refusal>(source)), c.name) << c.text;
        }
    }
}

}  // namespace
}  // namespace quendal::factors
