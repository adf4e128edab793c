// The places of the results: by checked score overall and within each category. Equal scores share
// a place, one more than the number of higher scores (1, 2, 2, 4). Check logs take no place and
// shift none, overall or in a category.
#pragma once

#include "tools/host_side/category.h"

#include <cstdint>
#include <vector>

struct PlacedEntry {
    std::int64_t score = 0;  // the checked score
    Category category;
};

constexpr int kNoPlace = 0;  // a check log's

struct Places {
    int overall = kNoPlace;
    int inCategory = kNoPlace;
};

// One Places per entry, in input order.
std::vector<Places> PlacesOf(const std::vector<PlacedEntry>& entries);
