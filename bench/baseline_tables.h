// The multiplier table kept other ways, for the baselines: the linear scan FindOrInsert was
// first written as, a plain std::lower_bound over sorted slots, std::set and std::unordered_map.
// Each keeps the table's rules: keys of at most ten characters (the caller cuts them, as AddQso
// does), at most kMultCapacity of them, a count per key; a missing key finds no count, and
// inserting one into a full table gives none. Keys are never empty here: the caller handles
// the empty key as FindOrInsert does, before the table.
#pragma once

#include "contest/bounded_text.h"
#include "contest/mult_table.h"
#include "tests/support/literal_mult_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

// Our MultTable behind the same two calls, for the look-up benchmarks and for the baseline
// contest's calibration row. Insert: the key's count, inserted at 0 when missing; nullptr when
// missing and full. Find: the key's count, nullptr when missing.
class OurTable {
public:
    void Clear() { table_->Clear(); }
    std::int32_t* Insert(const char* key) {
        const std::int32_t i = table_->FindOrInsert(1, key);
        return i >= 0 && i < table_->keyCount ? &table_->qsoCounts[i] : nullptr;
    }
    const std::int32_t* Find(const char* key) {
        const std::int32_t i = table_->FindOrInsert(0, key);
        return i < table_->keyCount ? &table_->qsoCounts[i] : nullptr;
    }

private:
    std::unique_ptr<MultTable> table_ = std::make_unique<MultTable>();
};

class LinearScanTable {
public:
    void Clear() { table_->Clear(); }
    std::int32_t* Insert(const char* key) {
        const std::int32_t i = LiteralFindOrInsert(*table_, 1, key);
        return i >= 0 && i < table_->keyCount ? &table_->qsoCounts[i] : nullptr;
    }
    const std::int32_t* Find(const char* key) {
        const std::int32_t i = LiteralFindOrInsert(*table_, 0, key);
        return i < table_->keyCount ? &table_->qsoCounts[i] : nullptr;
    }

private:
    std::unique_ptr<MultTable> table_ = std::make_unique<MultTable>();
};

// Sorted ten-byte slots, NUL-padded, searched with std::lower_bound and the standard library's
// own order of unsigned bytes; an insertion moves the later slots up, as ours does.
class LowerBoundTable {
public:
    void Clear() { keyCount_ = 0; }
    std::int32_t* Insert(const char* key) {
        const Slot wanted = SlotOf(key);
        Slot* const end = keys_.get() + keyCount_;
        Slot* const at = std::lower_bound(keys_.get(), end, wanted);
        const auto i = at - keys_.get();
        if (at != end && *at == wanted) return &counts_[i];
        if (keyCount_ >= kMultCapacity) return nullptr;
        std::memmove(at + 1, at, static_cast<std::size_t>(end - at) * sizeof(Slot));
        std::memmove(&counts_[i + 1], &counts_[i], static_cast<std::size_t>(keyCount_ - i) * sizeof counts_[0]);
        *at = wanted;
        counts_[i] = 0;
        ++keyCount_;
        return &counts_[i];
    }
    const std::int32_t* Find(const char* key) {
        const Slot wanted = SlotOf(key);
        Slot* const end = keys_.get() + keyCount_;
        Slot* const at = std::lower_bound(keys_.get(), end, wanted);
        return at != end && *at == wanted ? &counts_[at - keys_.get()] : nullptr;
    }

private:
    using Slot = std::array<unsigned char, kMaxKeyLength>;
    static Slot SlotOf(const char* key) {
        Slot slot{};
        std::memcpy(slot.data(), key, static_cast<std::size_t>(BoundedLength(key, kMaxKeyLength)));
        return slot;
    }

    std::int32_t keyCount_ = 0;
    std::unique_ptr<Slot[]> keys_ = std::make_unique<Slot[]>(kMultCapacity);
    std::unique_ptr<std::int32_t[]> counts_ = std::make_unique<std::int32_t[]>(kMultCapacity);
};

// A std::set of std::string keys, each carrying its count; the count takes no part in the order.
class StdSetTable {
public:
    void Clear() { keys_.clear(); }
    std::int32_t* Insert(const char* key) {
        const auto at = keys_.lower_bound(std::string_view(key));
        if (at != keys_.end() && at->key == key) return &at->count;
        if (keys_.size() >= kMultCapacity) return nullptr;
        return &keys_.emplace_hint(at, Entry{key, 0})->count;
    }
    const std::int32_t* Find(const char* key) {
        const auto found = keys_.find(std::string_view(key));
        return found != keys_.end() ? &found->count : nullptr;
    }

private:
    struct Entry {
        std::string key;
        mutable std::int32_t count;
    };
    struct KeyOrder {
        using is_transparent = void;
        static std::string_view View(const Entry& entry) { return entry.key; }
        static std::string_view View(std::string_view key) { return key; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return View(a) < View(b);
        }
    };
    std::set<Entry, KeyOrder> keys_;
};

// No order at all, so no use to the multiplier display, which lists the keys in order: a floor
// to measure against, not a table we could use.
class StdUnorderedMapTable {
public:
    void Clear() { counts_.clear(); }
    std::int32_t* Insert(const char* key) {
        if (counts_.size() < kMultCapacity) return &counts_.try_emplace(key, 0).first->second;
        const auto found = counts_.find(key);
        return found != counts_.end() ? &found->second : nullptr;
    }
    const std::int32_t* Find(const char* key) {
        const auto found = counts_.find(key);
        return found != counts_.end() ? &found->second : nullptr;
    }

private:
    std::unordered_map<std::string, std::int32_t> counts_;
};
