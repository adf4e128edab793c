// The binary search of FindOrInsert against the linear scan it replaces: the same result and the
// same table, byte for byte, for every key it is given.
#include "contest/mult_table.h"
#include "tests/support/literal_mult_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Makes a key readable in a failure message: printable ASCII stays, other bytes become \xNN.
// Taking each byte as unsigned matters, since a negative char would be widened to a long run of F
// digits and cut by the 8-byte buffer.
std::string Printable(const std::string& key) {
    std::string text;
    for (const unsigned char c : key) {
        char piece[8];
        std::snprintf(piece, sizeof piece, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
        text += piece;
    }
    return "\"" + text + "\"";
}

// Keys of the kinds that tell a search apart from the scan: neighbours and prefixes of stored
// keys, keys that differ only after the tenth character, high-bit bytes, the empty key.
class KeyMaker {
public:
    explicit KeyMaker(unsigned seed) : rng_(seed) {}

    std::string Next(const MultTable& table) {
        // An empty table has no slot to draw from, and Below(0) would ask for the invalid range 0
        // to -1, so a fixed key stands in.
        const std::string stored = table.keyCount > 0 ? table.keys[Below(table.keyCount)] : "K1ABC";
        switch (Below(9)) {
            case 0: return "";
            case 1: return Random("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/", 1 + Below(10));
            // Lengths 11 to 13, one to three characters more than a slot stores.
            case 2: return Random("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/", 11 + Below(3));
            case 3: return HighBytes(1 + Below(12));
            case 4: return stored;
            // The length runs from 0 to the whole size, so both the empty key and the stored key
            // itself can come out.
            case 5: return stored.substr(0, Below(static_cast<int>(stored.size()) + 1));
            case 6: return stored + Random("AZaz09\x7F\x80\xFF", 1 + Below(4));
            case 7: return Neighbour(stored);
            default: return Random("AB", 1 + Below(4));  // dense: many prefixes of each other
        }
    }
    // Both ends of the distribution are included, hence bound - 1. The bound must be at least 1.
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng_); }

private:
    std::string Random(const std::string& alphabet, int length) {
        std::string key;
        for (int i = 0; i < length; ++i)
            key += alphabet[static_cast<std::size_t>(Below(static_cast<int>(alphabet.size())))];
        return key;
    }
    std::string HighBytes(int length) {
        std::string key;
        // Draws evenly between the halves 0x80 to 0xFF and 0x01 to 0x7F. Neither holds NUL, which
        // would end the key early.
        for (int i = 0; i < length; ++i) key += static_cast<char>(Below(2) ? 0x80 + Below(0x80) : 0x01 + Below(0x7F));
        return key;
    }
    // One byte of the key moved up or down by one, never to NUL.
    std::string Neighbour(std::string key) {
        if (key.empty()) return "A";
        auto& byte =
            reinterpret_cast<unsigned char&>(key[static_cast<std::size_t>(Below(static_cast<int>(key.size())))]);
        // The two ends step only inwards: 0x01 - 1 would be NUL, and 0xFF + 1 would wrap round to
        // it.
        byte = byte == 0x01 ? 0x02 : byte == 0xFF ? 0xFE : static_cast<unsigned char>(byte + (Below(2) ? 1 : -1));
        return key;
    }

    std::mt19937 rng_;
};

// Holds two tables that get the same calls, one through FindOrInsert and one through the literal
// scan. Answers are compared call by call and contents by ExpectSameTable, so both must start
// cleared and every change must be made to both.
class MultTableDifferential : public ::testing::Test {
protected:
    void SetUp() override {
        fast->Clear();
        literal->Clear();
    }

    // The key in a heap block of its exact size, so a read past its NUL is caught by ASan.
    static std::vector<char> Exact(const std::string& key) {
        std::vector<char> bytes(key.begin(), key.end());
        bytes.push_back('\0');
        return bytes;
    }

    // A failed ASSERT here returns only from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop at the first difference instead of going on with tables that
    // have drifted apart.
    void ExpectSameAnswer(int insert, const std::string& key) {
        const std::vector<char> bytes = Exact(key);
        const std::int32_t got = fast->FindOrInsert(insert, bytes.data());
        const std::int32_t expected = LiteralFindOrInsert(*literal, insert, bytes.data());
        ASSERT_EQ(got, expected) << "insert " << insert << " key " << Printable(key) << " at keyCount "
                                 << literal->keyCount;
    }

    void ExpectSameTable() {
        ASSERT_EQ(fast->keyCount, literal->keyCount);
        // Compares the whole array, so slots at and past keyCount must agree as well, not only
        // those in use.
        ASSERT_EQ(std::memcmp(fast->keys, literal->keys, sizeof fast->keys), 0) << "slots differ";
        ASSERT_EQ(std::memcmp(fast->qsoCounts, literal->qsoCounts, sizeof fast->qsoCounts), 0) << "counts differ";
    }

    std::unique_ptr<MultTable> fast = std::make_unique<MultTable>();
    std::unique_ptr<MultTable> literal = std::make_unique<MultTable>();
};

TEST_F(MultTableDifferential, RandomKeysGiveTheScansAnswersUpToAndPastAFullTable) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Clears both tables again, because the fixture does so just once per test and each seed
        // must fill its own table from empty.
        SetUp();
        KeyMaker maker(seed);
        bool reachedFull = false;
        for (int step = 0; step < 6000; ++step) {
            ASSERT_NO_FATAL_FAILURE(ExpectSameAnswer(maker.Below(4) != 0, maker.Next(*literal)));
            // Counts travel with their keys when later slots move up.
            if (literal->keyCount > 0) {
                const int slot = maker.Below(literal->keyCount);
                // Both tables get the same count in the same slot. Without counts other than zero,
                // an insert that moved keys but left their counts behind would go unnoticed.
                fast->qsoCounts[slot] = literal->qsoCounts[slot] = maker.Below(5);
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSameTable());
            reachedFull = reachedFull || literal->keyCount == kMultCapacity;
        }
        // Guards the test itself: if the keys drawn never filled the table, the answers at full
        // capacity would not have been compared.
        EXPECT_TRUE(reachedFull) << "table stopped at " << literal->keyCount << " keys";
    }
}

TEST_F(MultTableDifferential, FullTableAnswersForEveryStoredKeyItsPrefixesAndNeighbours) {
    KeyMaker maker(7);
    while (literal->keyCount < kMultCapacity) ASSERT_NO_FATAL_FAILURE(ExpectSameAnswer(1, maker.Next(*literal)));
    ASSERT_NO_FATAL_FAILURE(ExpectSameTable());

    for (int i = 0; i < kMultCapacity; ++i) {
        const std::string key = literal->keys[i];
        // First checks against the slot number itself, so this part does not rest on the literal
        // scan being right.
        ASSERT_EQ(fast->FindOrInsert(0, Exact(key).data()), i) << Printable(key);
        // Length 0 gives the empty key and the last length the stored key. Insert is on, but a
        // full table takes no new key, so slot i stays the same throughout the loop.
        for (std::size_t length = 0; length <= key.size(); ++length)
            ASSERT_NO_FATAL_FAILURE(ExpectSameAnswer(1, key.substr(0, length)));
        // Probes close around the key: last byte one lower, the smallest possible extension, and
        // one that sorts after it by high bytes. On a ten-character key both extensions match the
        // stored part.
        std::string before = key, after = key + "\x01", beyond = key + "\xFF\xFF\xFF";
        auto& last = reinterpret_cast<unsigned char&>(before.back());
        last = last > 1 ? static_cast<unsigned char>(last - 1) : last;
        for (const std::string& probe : {before, after, beyond}) ASSERT_NO_FATAL_FAILURE(ExpectSameAnswer(1, probe));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameTable());
    // The empty key answers keyCount even when inserting into a full table, not the -1 that a
    // refused new key gets.
    EXPECT_EQ(fast->FindOrInsert(1, ""), kMultCapacity);
}

TEST_F(MultTableDifferential, EmptyTableAndSingleKeyBoundaries) {
    const char* const probes[] = {"", "A", "\x01", "\xFF", "ABCDEFGHIJ", "ABCDEFGHIJK", "ZZZZZZZZZZZZZ"};
    for (const char* probe : probes) ASSERT_NO_FATAL_FAILURE(ExpectSameAnswer(0, probe));
    ASSERT_NO_FATAL_FAILURE(ExpectSameAnswer(1, "M"));
    // Against the single key M the probes fall on both sides: \x01 and the A keys sort before it,
    // the Z key and \xFF after it.
    for (const char* probe : probes) {
        ASSERT_NO_FATAL_FAILURE(ExpectSameAnswer(0, probe));
        ASSERT_NO_FATAL_FAILURE(ExpectSameAnswer(0, "M"));
    }
    for (const char* probe : probes) ASSERT_NO_FATAL_FAILURE(ExpectSameAnswer(1, probe));
    ASSERT_NO_FATAL_FAILURE(ExpectSameTable());
}

}  // namespace
