/*
 * Checks Win32 string loading against the string table in the test program: the exact text and
 * length of each listed string, the cut at a small buffer, and the result for an id with no
 * string.
 */
#include "platform/com.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct StringCase {
    UINT id;
    const char* text;
};

const StringCase kStrings[] = {
    {8, "Claimed QSOs: %d, points: %d, multipliers: %d this page."},
    {19, "New Multiplier"},
    {113, "Dravik Torvane"},
    {114, "Please fill in your name and number or QTH"},
};

// The test program carries the same string table as the DLL, so the null instance finds it.
TEST(Resources, EveryStringLoadsItsExactText) {
    for (const StringCase& c : kStrings) {
        SCOPED_TRACE("string " + std::to_string(c.id));
        char buffer[256];
        // The filler holds no zero byte, so a terminator the call failed to write would show up in
        // the comparison.
        std::memset(buffer, '#', sizeof buffer);
        const int length = LoadStringA(nullptr, c.id, buffer, static_cast<int>(sizeof buffer));
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(Resources, StringIsCutToTheBufferWithANul) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(LoadStringA(nullptr, 19, buffer, static_cast<int>(sizeof buffer)), 7);
    // Eight bytes are compared, so the NUL after the seven copied characters counts too.
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string("New Mul\0", 8));
}

TEST(Resources, UnknownStringLoadsNothing) {
    char buffer[16] = "unchanged";
    EXPECT_EQ(LoadStringA(nullptr, 115, buffer, static_cast<int>(sizeof buffer)), 0);
    EXPECT_EQ(buffer[0], '\0');
}

}  // namespace
