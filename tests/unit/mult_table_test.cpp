/*
 * Fixes the contract of MultTable's FindOrInsert through small tables whose answers can be worked
 * out by hand. The first argument chooses between looking up and inserting. A key that is found
 * answers its slot, a missed lookup answers keyCount, and an insert into a full table answers -1.
 * Keys stay sorted with their QSO counts beside them, so a slot number holds only until an insert
 * in front of it.
 */
#include "contest/mult_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class MultTableTest : public ::testing::Test {
protected:
    void SetUp() override { table->Clear(); }
    std::unique_ptr<MultTable> table = std::make_unique<MultTable>();
    std::string Key(int i) { return table->keys[i]; }
};

TEST_F(MultTableTest, LookUpNeverStoresAndInsertStoresWithCountZero) {
    EXPECT_EQ(table->FindOrInsert(0, "ABC"), 0);
    EXPECT_EQ(table->keyCount, 0);
    EXPECT_EQ(table->FindOrInsert(1, "ABC"), 0);
    EXPECT_EQ(table->keyCount, 1);
    EXPECT_EQ(table->qsoCounts[0], 0);
    EXPECT_EQ(table->FindOrInsert(0, "ABC"), 0);
}

TEST_F(MultTableTest, InsertingBeforeMovesLaterKeysWithTheirCounts) {
    table->FindOrInsert(1, "XYZ");
    table->qsoCounts[0] = 3;
    // ABC sorts before XYZ, so it takes slot 0 with a fresh count while XYZ moves to slot 1 and
    // keeps its 3.
    EXPECT_EQ(table->FindOrInsert(1, "ABC"), 0);
    EXPECT_EQ(Key(0), "ABC");
    EXPECT_EQ(table->qsoCounts[0], 0);
    EXPECT_EQ(Key(1), "XYZ");
    EXPECT_EQ(table->qsoCounts[1], 3);
    EXPECT_EQ(table->qsoCounts[2], 0);
}

TEST_F(MultTableTest, OrderIsUnsignedBytesWithPrefixFirstAndNoCaseFolding) {
    for (const char* key : {"abc", "\x80Z", "ABCD", "ABC", "AB", "Z"}) table->FindOrInsert(1, key);
    const char* expected[] = {"AB", "ABC", "ABCD", "Z", "abc", "\x80Z"};
    ASSERT_EQ(table->keyCount, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Key(i), expected[i]) << "slot " << i;
    // A miss answers keyCount, 6, and not the place where the key would sort, which is slot 3,
    // between ABCD and Z.
    EXPECT_EQ(table->FindOrInsert(0, "Abc"), 6) << "case differs: not found";
}

TEST_F(MultTableTest, EmptyKeyIsNeverSearchedNorStored) {
    table->FindOrInsert(1, "K1A");
    EXPECT_EQ(table->FindOrInsert(0, ""), 1);
    EXPECT_EQ(table->FindOrInsert(1, ""), 1);
    EXPECT_EQ(table->keyCount, 1);
}

TEST_F(MultTableTest, KeysAreTenCharactersAndLongerOnesMatchTheirStoredPart) {
    EXPECT_EQ(table->FindOrInsert(1, "ABCDEFGHIJ"), 0);
    EXPECT_EQ(table->FindOrInsert(0, "ABCDEFGHIJ"), 0);
    EXPECT_EQ(Key(0), "ABCDEFGHIJ");
    // A slot has an eleventh byte for the NUL, so even a full-length key can be read as a C
    // string.
    EXPECT_EQ(table->keys[0][10], '\0');
    // Only ten characters can be stored, so only ten take part in the match.
    EXPECT_EQ(table->FindOrInsert(1, "ABCDEFGHIJKLM"), 0);
    EXPECT_EQ(table->keyCount, 1);
}

TEST_F(MultTableTest, FullTableReportsStoredKeysAndRefusesNewOnes) {
    char key[8];
    for (int i = 0; i < kMultCapacity; ++i) {
        // Four digits with leading zeros make number order and byte order the same, so each key
        // lands at the end, in slot i.
        std::snprintf(key, sizeof key, "K%04d", i);
        ASSERT_EQ(table->FindOrInsert(1, key), i);
    }
    table->qsoCounts[500] = 0;  // a key whose QSOs are all gone still takes its place
    EXPECT_EQ(table->FindOrInsert(1, "NEW"), -1);
    EXPECT_EQ(table->keyCount, kMultCapacity);
    EXPECT_EQ(table->FindOrInsert(1, "K0500"), 500);
    EXPECT_EQ(table->FindOrInsert(0, "NEW"), kMultCapacity);
    // A missed lookup in a full table answers kMultCapacity, so the counts have an element at that
    // index too, and it reads as zero.
    EXPECT_EQ(table->qsoCounts[kMultCapacity], 0);
}

}  // namespace
