// FindOrInsert as the table's contract states it: a linear scan from the smallest key, then the
// later entries moved up one slot. The faster search is checked against it key for key, and the
// benchmarks measure against it.
#pragma once

#include "contest/bounded_text.h"
#include "contest/mult_table.h"

#include <cstring>

inline std::int32_t LiteralFindOrInsert(MultTable& table, int insert, const char* key) {
    if (key[0] == '\0') return table.keyCount;

    std::int32_t position = 0;
    while (position < table.keyCount) {
        const int order = CompareKeys(key, table.keys[position]);
        if (order == 0) return position;
        if (order < 0) break;
        ++position;
    }

    if (insert == 0) return table.keyCount;
    if (table.keyCount >= kMultCapacity) return -1;

    for (std::int32_t j = table.keyCount; j > position; --j) {
        std::memcpy(table.keys[j], table.keys[j - 1], kKeySlotSize);
        table.qsoCounts[j] = table.qsoCounts[j - 1];
    }
    table.qsoCounts[position] = 0;
    std::memset(table.keys[position], 0, kKeySlotSize);
    std::memcpy(table.keys[position], key, static_cast<std::size_t>(BoundedLength(key, kMaxKeyLength)));
    ++table.keyCount;
    return position;
}
