// The score the host shows. The module keeps its score in 32 bits, and past 2,147,483,647 it wraps;
// the host has the module's points and multipliers too, and their product in 64 bits is the score
// the module would give if it could hold it.
#pragma once

#include <cstdint>
#include <string>

constexpr std::int64_t kLargestModuleScore = 2147483647;

// The module's score, unless points times multipliers is past what the module can hold: then
// the product. Under the range the module's own score stands, as the module is the rule.
std::int64_t ScoreShown(std::int32_t multipliers, std::int32_t points, std::int32_t moduleScore);

// True for a score the module cannot hold.
bool PastModuleRange(std::int64_t score);

// "the score N is past the largest the module can hold, 2,147,483,647; the module shows M"
std::string PastModuleRangeNote(std::int64_t score, std::int32_t moduleScore);
