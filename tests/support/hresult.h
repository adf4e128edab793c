// HRESULT checks that print in hex: a failure reads 0x80004002, not -2147467262.
#pragma once

#include "platform/com.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

struct Hr {
    HRESULT value;
    bool operator==(const Hr& other) const { return value == other.value; }
};

inline std::ostream& operator<<(std::ostream& out, const Hr& result) {
    char text[12];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result.value));
    return out << text;
}

#define EXPECT_HR(expected, actual) EXPECT_EQ(Hr{expected}, Hr{actual})
#define ASSERT_HR(expected, actual) ASSERT_EQ(Hr{expected}, Hr{actual})
