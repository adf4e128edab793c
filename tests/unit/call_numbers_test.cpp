// The numbers the cross-check and the clock offsets know calls by: one per distinct call, in the
// order the calls first come, found again however long the call and however full the table.
#include "tools/check-logs/call_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CallNumbers, EachDistinctCallANumberInTheOrderTheyCome) {
    CallNumbers calls(2);
    const std::string longCall = "VERY/LONG/CALL/OF/TWENTY/FIVE";  // past what a slot keeps
    EXPECT_EQ(calls.NumberOf("K1A"), 0);
    EXPECT_EQ(calls.NumberOf("K1AB"), 1);
    EXPECT_EQ(calls.NumberOf(longCall), 2);
    EXPECT_EQ(calls.NumberOf("K1A"), 0);
    EXPECT_EQ(calls.NumberOf(std::string(longCall)), 2);
    EXPECT_EQ(calls.NumberOf(""), 3);
    EXPECT_EQ(calls.Count(), 4);
    EXPECT_EQ(calls.Find("K1AB"), 1);
    EXPECT_EQ(calls.Find(longCall), 2);
    EXPECT_EQ(calls.Find(""), 3);
    for (const char* missing : {"K1", "K1ABC", "k1a", "VERY/LONG/CALL/OF/TWENTY/FIVX"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(calls.Find(missing), -1);
    }
    EXPECT_EQ(calls.Count(), 4);  // Find numbers nothing
}

TEST(CallNumbers, FoundAgainAfterTheTableGrew) {
    CallNumbers calls(1);
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) names.push_back("W" + std::to_string(i));
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(calls.NumberOf(names[i]), static_cast<int>(i));
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(calls.Find(names[i]), static_cast<int>(i));
    EXPECT_EQ(calls.Find("W5000"), -1);
}

}  // namespace
