#include "contest/mult_table.h"

#include "contest/bounded_text.h"

#include <cstring>

int CompareKeys(const char* a, const char* b) {
    for (int i = 0; i < kMaxKeyLength; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
    return 0;
}

std::int32_t MultTable::FindOrInsert(int insert, const char* key) {
    if (key[0] == '\0') return keyCount;

    std::int32_t position = 0;
    while (position < keyCount) {
        const int order = CompareKeys(key, keys[position]);
        if (order == 0) return position;
        if (order < 0) break;
        ++position;
    }

    if (insert == 0) return keyCount;
    // After the search, so that a full table still reports the keys it has.
    if (keyCount >= kMultCapacity) return -1;

    std::memmove(keys[position + 1], keys[position], static_cast<std::size_t>(keyCount - position) * kKeySlotSize);
    std::memmove(&qsoCounts[position + 1], &qsoCounts[position],
                 static_cast<std::size_t>(keyCount - position) * sizeof qsoCounts[0]);
    qsoCounts[position] = 0;
    std::memset(keys[position], 0, kKeySlotSize);
    std::memcpy(keys[position], key, static_cast<std::size_t>(BoundedLength(key, kMaxKeyLength)));
    ++keyCount;
    return position;
}

void MultTable::Clear() {
    keyCount = 0;
    std::memset(keys, 0, sizeof keys);
    std::memset(qsoCounts, 0, sizeof qsoCounts);
}
