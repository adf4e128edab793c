// The host's dupe rule: the same whole call on the same band earlier in the log.
#include "tools/host_side/dupe_sheet.h"

#include <gtest/gtest.h>

namespace {

constexpr int kNoContestBand = 6;  // the index every QSO on no contest band gets

TEST(DupeSheet, NamesTheFirstQsoOfTheSameCallOnTheSameBand) {
    const struct {
        const char* call;
        int band, line;
        int firstLine;  // 0: no dupe
    } rows[] = {
        {"W1ABC", 3, 10, 0},
        {"W1ABC", 2, 11, 0},  // another band
        {"W1ABC", 3, 12, 10},
        {"W1ABC", 3, 13, 10},  // still the first, not the last
        {"W1AB", 3, 14, 0},    // a call is not a prefix of another
        {"VE3ABC/VE8", 0, 15, 0},
        {"VE3ABC/VE8X", 0, 16, 0},  // the whole call, not its first 10 characters
        {"VE3ABC/VE8X", 0, 17, 16},
        {"K1X", kNoContestBand, 18, 0},
        {"K1X", kNoContestBand, 19, 18},  // 30 m, then 17 m: both on no contest band
        {"K1X", 0, 20, 0},
    };
    DupeSheet sheet;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(sheet.Enter(row.call, row.band, row.line), row.firstLine);
    }
}

}  // namespace
