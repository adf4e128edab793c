// The multipliers worked since the last reset: up to 1000 call signs of at most 10 characters,
// kept in ascending byte order, each with its number of counted QSOs.
#pragma once

#include "contest/exchange_layout.h"

#include <cstdint>

constexpr int kMultCapacity = 1000;
constexpr int kKeySlotSize = kMaxKeyLength + 1;

struct MultTable {
    std::int32_t keyCount = 0;
    // Every byte after a key's NUL is NUL as well (Clear and the insertion pad the slot), so the
    // search compares slots as whole ten-byte values.
    char keys[kMultCapacity][kKeySlotSize];
    // One more count than slots: qsoCounts[keyCount] is always valid and always 0.
    std::int32_t qsoCounts[kMultCapacity + 1];

    // The key's index when stored. When missing: keyCount if `insert` is 0 (or the key is
    // empty), else the index it was inserted at with count 0, or -1 when the table is full.
    // Only the first 10 characters of `key` take part, as only they can be stored. A binary
    // search over the sorted slots; it answers exactly as a scan from slot 0 would.
    std::int32_t FindOrInsert(int insert, const char* key);

    // Every slot and count to zero, no keys.
    void Clear();
};

// Orders keys byte by byte as unsigned values, over at most kMaxKeyLength characters.
int CompareKeys(const char* a, const char* b);
