// FACTOR.VAL byte for byte, and the record operations on intact and damaged files.
#include <gtest/gtest.h>

#include "factors/factor_file.h"
#include "tests/factors/factor_fixture.h"

namespace quendal::factors {
namespace {

using test::file;

// Each byte becomes two digits, high half first, in stored order, so the 16-bit value 1000
// (0x03E8) reads "E803". The index is unchecked: from + count must stay within the record.
std::string hexOf(const RecordBytes& bytes, std::size_t from, std::size_t count) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = from; i < from + count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Record 1 is the count record, so the first file in the list lands in record 2, the second in
// record 3, and so on.
std::vector<std::uint8_t> bytesOf(const std::vector<FactorFile>& files) {
    return buildFactorVal(files);
}

TEST(FactorRecord, NewFileXWithDefaultValuesIsLaidOutAsStored) {
    const RecordBytes r = encodeFileRecord(file("X"));
    EXPECT_EQ(std::string(r.begin(), r.begin() + 20), "X" + std::string(19, ' '));
    EXPECT_EQ(hexOf(r, 20, 2), "0000");
    // Values are kept in tenths: 100.0 is stored as 1000, or E8 03, and nine of them fill bytes 22
    // to 39.
    EXPECT_EQ(hexOf(r, 22, 18), "E803E803E803E803E803E803E803E803E803");
    EXPECT_EQ(std::string(r.begin() + 40, r.begin() + 48), std::string(8, ' '));
    EXPECT_EQ(std::string(r.begin() + 48, r.end()), std::string(16, ' '));  // unused: blanks
}

TEST(FactorRecord, ValuesAndRaceCountAreLittleEndianTwosComplement) {
    FactorFile f = file("ULTRA", 25, -5);
    // The lowest 16-bit value, 0x8000, goes in as 00 80. Value 8 is the last of the nine and sits
    // at byte 22 + 8 * 2 = 38.
    f.values[8] = -32768;
    const RecordBytes r = encodeFileRecord(f);
    EXPECT_EQ(hexOf(r, 20, 2), "1900");
    EXPECT_EQ(hexOf(r, 22, 2), "FBFF");
    EXPECT_EQ(hexOf(r, 38, 2), "0080");
    const FactorFile back = decodeFileRecord(r);
    // Decoding keeps the padding of the name, so the comparison is with the stored form and not
    // with the bare "ULTRA".
    EXPECT_EQ(back.name, storedName("ULTRA"));
    EXPECT_EQ(back.raceCount, 25);
    EXPECT_EQ(back.values, f.values);
    EXPECT_TRUE(back.isUltra());
}

TEST(FactorFileOps, CountRecordOfAnEmptyFileKeepsNothingButTheNumber) {
    std::vector<std::uint8_t> bytes;
    // The store works on this vector itself, so writes through it show up in bytes and can make it
    // grow.
    MemoryRecordStore store(bytes);
    EXPECT_EQ(readLastRecord(store), 0);
    ASSERT_TRUE(writeLastRecord(store, 0));
    ASSERT_EQ(bytes.size(), kRecordBytes);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(kRecordBytes, 0));

    // An existing count record keeps its other bytes.
    std::fill(bytes.begin(), bytes.end(), 0xAA);
    // 0x0302 has two different bytes, so a swapped order would show. The 0xAA on either side, at
    // bytes 19 and 22, shows that the write touches nothing beyond the two count bytes.
    ASSERT_TRUE(writeLastRecord(store, 0x0302));
    EXPECT_EQ(bytes[20], 0x02);
    EXPECT_EQ(bytes[21], 0x03);
    EXPECT_EQ(bytes[19], 0xAA);
    EXPECT_EQ(bytes[22], 0xAA);
    EXPECT_EQ(readLastRecord(store), 0x0302);
}

TEST(FactorFileOps, FindFileByNameMatchesWholeStoredNamesOnly) {
    // The three files are records 2, 3 and 4. The second argument below is the number of the last
    // record to search, not the number of files.
    auto bytes = bytesOf({file("ABC"), file("AB CD"), file("ABC")});
    MemoryRecordStore store(bytes);
    EXPECT_EQ(findFileByName(store, 4, "ABC"), 2);  // the first of two
    EXPECT_EQ(findFileByName(store, 4, "AB"), 0);
    EXPECT_EQ(findFileByName(store, 4, "AB CD"), 3);
    EXPECT_EQ(findFileByName(store, 4, "ABC   "), 2);  // trailing blanks are no part of a name
    // A last record of 1 means the count record alone, so there is no file to compare.
    EXPECT_EQ(findFileByName(store, 1, "ABC"), 0);
    EXPECT_EQ(findFileByName(store, 2, "AB CD"), 0);  // records behind the number are not read
}

// File numbers start at 1 and record 1 holds the count, so file n is record n + 1, and 0 means no
// such file. With last record 4 the numbers 1 to 3 are valid. The number is a double: 2.0 gives
// record 3, 2.5 is refused, and 1e30, which no int can hold, must give 0 as well.
TEST(FactorFileOps, RecordForNumber) {
    struct Case {
        int lastRecord;
        double n;
        int record;
    } cases[] = {{4, 1, 2},
                 {4, 3, 4},
                 {4, 4, 0},
                 {4, 0, 0},
                 {4, -1, 0},
                 {4, 2.5, 0},
                 {4, 0.5, 0},
                 {4, 2.0, 3},
                 {1, 1, 0},
                 {0, 1, 0},
                 {32767, 32766, 32767},
                 {4, 1e30, 0}};
    for (const Case& c : cases) EXPECT_EQ(recordForNumber(c.lastRecord, c.n), c.record) << c.n;
}

TEST(FactorFileOps, DeletingMovesRecordsUpAndLeavesTheOldLastRecordBehind) {
    auto bytes = bytesOf({file("A"), file("B"), file("C")});
    const auto before = bytes;
    MemoryRecordStore store(bytes);
    int last = 4;
    // Record 3 is copied over 2 and 4 over 3, then the count drops from 4 to 3. The caller's last
    // is lowered along with the stored count.
    ASSERT_TRUE(deleteFileRecord(store, last, 2));
    EXPECT_EQ(last, 3);
    ASSERT_EQ(bytes.size(), before.size());
    // Records count from 1, so record r covers bytes (r - 1) * 64 up to r * 64; record 2 is bytes
    // 64 to 127.
    auto record = [&](const std::vector<std::uint8_t>& b, int r) {
        return std::vector<std::uint8_t>(b.begin() + (r - 1) * 64, b.begin() + r * 64);
    };
    EXPECT_EQ(record(bytes, 2), record(before, 3));
    EXPECT_EQ(record(bytes, 3), record(before, 4));
    EXPECT_EQ(record(bytes, 4), record(before, 4));  // stays behind, a copy of the new record 3
    EXPECT_EQ(readLastRecord(store), 3);

    // Deleting the last file moves nothing and only lowers the number.
    const auto beforeLast = bytes;
    ASSERT_TRUE(deleteFileRecord(store, last, 3));
    EXPECT_EQ(last, 2);
    // The comparison starts at byte 64 to pass over the count record, the one record that may
    // change here.
    EXPECT_TRUE(std::equal(bytes.begin() + 64, bytes.end(), beforeLast.begin() + 64));
    EXPECT_EQ(readLastRecord(store), 2);
}

TEST(FactorFileOps, DeleteRefusesRecordsOutsideTheFiles) {
    auto bytes = bytesOf({file("A")});
    const auto before = bytes;
    MemoryRecordStore store(bytes);
    int last = 2;
    // Record 1 is the count record and must not be deleted as a file; record 3 lies behind the
    // last one, 2.
    EXPECT_FALSE(deleteFileRecord(store, last, 1));
    EXPECT_FALSE(deleteFileRecord(store, last, 3));
    EXPECT_EQ(last, 2);
    EXPECT_EQ(bytes, before);
}

// The usable number is the smaller of the stored count and the whole records in the length, and a
// negative count gives 0. For example, 200 bytes hold 200 / 64 = 3 whole records, so a stored 4
// becomes 3.
TEST(FactorFileOps, UsableLastRecordOfDamagedCountRecords) {
    struct Case {
        std::int16_t stored;
        std::uint64_t length;
        int usable;
    } cases[] = {
        {4, 256, 4},  {0, 64, 0},       {1, 64, 1},
        {-1, 256, 0}, {-32768, 256, 0}, {32767, 256, 4},
        {5, 256, 4},  {4, 200, 3},  // a partial record is not held
        {3, 30, 0},   {2, 1000, 2},     {32767, 64 * 40000ULL, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(usableLastRecord(c.stored, c.length), c.usable) << c.stored << " " << c.length;
}

TEST(FactorFileOps, RecordsPastTheEndReadAsTheEmptyRecord) {
    std::vector<std::uint8_t> bytes(100, 0x41);  // one record and a partial one
    MemoryRecordStore store(bytes);
    // Record 2 starts at byte 64 and has 36 of its 64 bytes, enough for the name and the race
    // count. A partial record is read, not refused.
    const auto partial = readFileRecord(store, 2);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->name.substr(0, 20), std::string(20, 'A'));
    EXPECT_EQ(partial->raceCount, 0x4141);
    // Record 9 would start at byte 512. The read still succeeds, with all fields zero, so a caller
    // cannot find the end of the file by waiting for a failed read.
    const auto past = readFileRecord(store, 9);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->name, std::string(20, '\0'));
    EXPECT_EQ(past->raceCount, 0);
    EXPECT_EQ(past->values, FactorValues{});
    EXPECT_EQ(bytes.size(), 100u);  // reading never writes
    // Numbers that can be no record do fail: 0 is below the first, and 40000 is above 32767, the
    // most a 16-bit count can express.
    EXPECT_FALSE(readFileRecord(store, 0));
    EXPECT_FALSE(readFileRecord(store, 40000));
}

TEST(FactorFileOps, FileStoreReadsWritesAndCreates) {
    quendal::test_support::TempFolder folder;
    const auto path = folder / "FACTOR.VAL";
    {
        auto store = FileRecordStore::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->length(), 0u);  // created empty
        EXPECT_EQ(readLastRecord(*store), 0);
        // Writing record 3 into an empty file stretches it to 192 bytes, with records 1 and 2 as
        // the gap before it.
        ASSERT_TRUE(writeFileRecord(*store, 3, file("THIRD")));
        EXPECT_EQ(store->length(), 3 * kRecordBytes);
        const auto back = readFileRecord(*store, 3);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->name, storedName("THIRD"));
        const auto past = readFileRecord(*store, 5);
        ASSERT_TRUE(past);
        EXPECT_EQ(past->raceCount, 0);
    }
    // The store has gone out of scope by now, so this is the size on disk after closing. It also
    // shows that reading record 5 did not lengthen the file.
    EXPECT_EQ(std::filesystem::file_size(path), 3 * kRecordBytes);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(FileRecordStore::open(path));  // a folder is no factor file
}

}  // namespace
}  // namespace quendal::factors
