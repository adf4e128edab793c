// HRESULT checks that print in hex: a failure reads 0x80004002, not -2147467262.
#pragma once

#include "platform/com.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>

struct Hr {
    HRESULT value;
    bool operator==(const Hr& other) const { return value == other.value; }
};

inline std::ostream& operator<<(std::ostream& out, const Hr& result) {
    // The 32 bits alone: natively unsigned long is 64 bits wide and would take the sign along.
    const auto bits = static_cast<unsigned long>(static_cast<std::uint32_t>(result.value));
    char text[12];
    std::snprintf(text, sizeof text, "0x%08lX", bits);
    return out << text;
}

#define EXPECT_HR(expected, actual) EXPECT_EQ(Hr{expected}, Hr{actual})
#define ASSERT_HR(expected, actual) ASSERT_EQ(Hr{expected}, Hr{actual})
