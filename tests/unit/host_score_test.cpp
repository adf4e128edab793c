// The score the host shows: the module's 32-bit score while it can hold it, points times
// multipliers in 64 bits past that, and the note that says so.
#include "tools/host_side/host_score.h"

#include <gtest/gtest.h>

namespace {

// The product decides, not the sign of the module's score: 65536 times 65537 is 4295032832, which
// wraps in 32 bits to a harmless-looking 65536. Within the range the module's score is kept even
// where it differs from the product, as with 99 against 10 times 10.
TEST(ScoreShown, TheModulesScoreUpToItsRangeAndTheProductPastIt) {
    const struct {
        const char* what;
        // The module's score is given as it wraps: 2500000000 less 4294967296 is -1794967296.
        std::int32_t multipliers, points, moduleScore;
        std::int64_t shown;
        bool past;
    } cases[] = {
        {"nothing scored", 0, 0, 0, 0, false},
        {"under the range", 683, 1497, 1022451, 1022451, false},
        {"under the range, the module's own score stands", 10, 10, 99, 99, false},
        {"at the largest the module holds", 1, 2147483647, 2147483647, 2147483647, false},
        {"one past it: the module wrapped", 2, 1073741824, -2147483647 - 1, 2147483648LL, true},
        {"a 2.5-million-QSO log", 1000, 2500000, -1794967296, 2500000000LL, true},
        {"past it, wrapped to a positive score", 65536, 65537, 65536, 4295032832LL, true},
        {"the largest totals", 2147483647, 2147483647, 1, 4611686014132420609LL, true},
    };
    for (const auto& c : cases) {
        // PastModuleRange gets only the score shown, so that value has to carry the full product.
        const std::int64_t shown = ScoreShown(c.multipliers, c.points, c.moduleScore);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(PastModuleRange(shown), c.past) << c.what;
    }
}

// Only the fixed limit is written with commas; both scores are plain digits.
TEST(PastModuleRangeNote, NamesBothScores) {
    EXPECT_EQ(PastModuleRangeNote(2500000000LL, -1794967296),
              "the score 2500000000 is past the largest the module can hold, 2,147,483,647; the module shows "
              "-1794967296");
}

}  // namespace
