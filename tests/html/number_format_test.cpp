/*
 * Checks the two number formats against tables of values: whole numbers with grouped digits, and
 * shares as percentages.
 */
#include "tools/html/number_format.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
// The sign takes no part in the grouping, so -1000 gives "-1,000". LLONG_MIN is listed because its
// magnitude does not fit in a long long, so simply negating it would overflow.
TEST(NumberFormat, GroupsDigitsByThousands) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {1022451, "1,022,451"},
        {-45, "-45"},
        {100000, "100,000"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(html::GroupedNumber(c.value), c.text) << "value " << c.value;
}

// The share is scaled by 100 and then rounded: 0.04213 is 4.213 percent, shown with one decimal as
// "4.2%".
TEST(NumberFormat, SharesInPercent) {
    const struct {
        double share;
        int decimals;
        const char* text;
    } cases[] = {
        {0.04213, 1, "4.2%"}, {0.0, 1, "0.0%"}, {1.0, 0, "100%"}, {-0.012, 1, "-1.2%"}, {0.12345, 2, "12.35%"},
    };
    for (const auto& c : cases) EXPECT_EQ(html::Percent(c.share, c.decimals), c.text) << "share " << c.share;
}
}  // namespace
