/*
 * Picks the score to show, the module's own or the 64-bit product, and words the note for one that
 * does not fit.
 */
#include "tools/host_side/host_score.h"

std::int64_t ScoreShown(std::int32_t multipliers, std::int32_t points, std::int32_t moduleScore) {
    // One factor is widened first: 50,000 times 50,000 is 2,500,000,000, which would overflow in
    // 32 bits.
    const std::int64_t product = static_cast<std::int64_t>(multipliers) * points;
    return PastModuleRange(product) ? product : moduleScore;
}

bool PastModuleRange(std::int64_t score) { return score > kLargestModuleScore; }

std::string PastModuleRangeNote(std::int64_t score, std::int32_t moduleScore) {
    return "the score " + std::to_string(score) + " is past the largest the module can hold, 2,147,483,647; " +
           "the module shows " + std::to_string(moduleScore);
}
