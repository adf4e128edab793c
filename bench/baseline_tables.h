// The multiplier table's two uses while scoring, over the table kept four ways: our binary
// search, the linear scan it replaced, std::set and std::unordered_map. Keys arrive already cut
// to the ten characters a slot keeps.
#pragma once

#include "contest/mult_table.h"
#include "tests/fakes/literal_mult_table.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

// Add: counts a QSO of `key`, true when it made a new multiplier. IsNew: the look-up of the
// entry check, which never inserts.
class SearchedTable {
public:
    void Reset() { table_->Clear(); }
    bool Add(const char* key) {
        const std::int32_t i = table_->FindOrInsert(1, key);
        return i >= 0 && i < table_->keyCount && table_->qsoCounts[i]++ == 0;
    }
    bool IsNew(const char* key) { return table_->qsoCounts[table_->FindOrInsert(0, key)] == 0; }

private:
    std::unique_ptr<MultTable> table_ = std::make_unique<MultTable>();
};

class LiteralScanTable {
public:
    void Reset() { table_->Clear(); }
    bool Add(const char* key) {
        const std::int32_t i = LiteralFindOrInsert(*table_, 1, key);
        return i >= 0 && i < table_->keyCount && table_->qsoCounts[i]++ == 0;
    }
    bool IsNew(const char* key) { return table_->qsoCounts[LiteralFindOrInsert(*table_, 0, key)] == 0; }

private:
    std::unique_ptr<MultTable> table_ = std::make_unique<MultTable>();
};

// Keys only: a replay that only adds makes a multiplier exactly when it inserts.
class StdSetTable {
public:
    void Reset() { keys_.clear(); }
    bool Add(const char* key) { return key[0] != '\0' && keys_.insert(key).second; }
    bool IsNew(const char* key) { return keys_.find(key) == keys_.end(); }

private:
    std::set<std::string> keys_;
};

// No order at all, so no use to the multiplier display: a floor to measure against.
class StdUnorderedMapTable {
public:
    void Reset() { counts_.clear(); }
    bool Add(const char* key) { return key[0] != '\0' && counts_[key]++ == 0; }
    bool IsNew(const char* key) {
        const auto found = counts_.find(key);
        return found == counts_.end() || found->second == 0;
    }

private:
    std::unordered_map<std::string, int> counts_;
};
