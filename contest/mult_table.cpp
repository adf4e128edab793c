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

namespace {
using Slot = char[kKeySlotSize];

// A slot's ten bytes as two numbers that order as CompareKeys does: bytes 0 to 7 big-endian,
// then bytes 8 and 9. The NUL padding makes a shorter key the smaller one.
struct SlotWords {
    std::uint64_t high = 0;
    std::uint32_t low = 0;
};

std::uint64_t HighWord(const Slot& slot) {
    const auto* b = reinterpret_cast<const unsigned char*>(slot);
    return std::uint64_t{b[0]} << 56 | std::uint64_t{b[1]} << 48 | std::uint64_t{b[2]} << 40 |
           std::uint64_t{b[3]} << 32 | std::uint64_t{b[4]} << 24 | std::uint64_t{b[5]} << 16 |
           std::uint64_t{b[6]} << 8 | std::uint64_t{b[7]};
}

std::uint32_t LowWord(const Slot& slot) {
    const auto* b = reinterpret_cast<const unsigned char*>(slot);
    return std::uint32_t{b[8]} << 8 | std::uint32_t{b[9]};
}

// The words of the slot that would hold `key`: its first ten characters, read up to its NUL.
SlotWords WordsOfKey(const char* key) {
    SlotWords words;
    for (int i = 0; i < kMaxKeyLength && key[i] != '\0'; ++i) {
        const auto byte = static_cast<unsigned char>(key[i]);
        if (i < 8)
            words.high |= std::uint64_t{byte} << (56 - 8 * i);
        else
            words.low |= std::uint32_t{byte} << (8 * (9 - i));
    }
    return words;
}

// The first slot in [first, first + count) that is not `below`, for a run of slots that are
// below up to a point and not after it. Each step is one comparison and no branch on its
// outcome, which a binary search cannot predict; the stride is worked out off that path.
template <class Below>
const Slot* Partition(const Slot* first, std::int32_t count, Below below) {
    while (count > 1) {
        const std::int32_t half = count / 2;
        first += below(first[half]) ? half : 0;
        count -= half;
    }
    return first + (count == 1 && below(first[0]) ? 1 : 0);
}
}  // namespace

std::int32_t MultTable::FindOrInsert(int insert, const char* key) {
    if (key[0] == '\0') return keyCount;

    const SlotWords wanted = WordsOfKey(key);

    // Where a scan from slot 0 would stop: the first slot not below the key. The first eight
    // bytes nearly always decide; keys that share them lie together, and the last two decide
    // among those.
    auto highBelow = [&wanted](const Slot& slot) { return HighWord(slot) < wanted.high; };
    auto sharesHigh = [&wanted](const Slot& slot) { return HighWord(slot) == wanted.high; };
    auto lowBelow = [&wanted](const Slot& slot) { return LowWord(slot) < wanted.low; };
    const Slot* const end = keys + keyCount;
    const Slot* found = Partition(keys, keyCount, highBelow);
    if (found != end && sharesHigh(*found) && lowBelow(*found)) {
        const Slot* const runEnd = Partition(found, static_cast<std::int32_t>(end - found), sharesHigh);
        found = Partition(found, static_cast<std::int32_t>(runEnd - found), lowBelow);
    }
    const auto position = static_cast<std::int32_t>(found - keys);
    if (found != end && sharesHigh(*found) && LowWord(*found) == wanted.low) return position;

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
