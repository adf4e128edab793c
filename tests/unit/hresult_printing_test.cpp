// What a failed HRESULT check prints: eight hex digits of the 32-bit value, the same in both
// builds, so that a failure names the code as the documentation writes it.
#include "tests/support/hresult.h"

#include <gtest/gtest.h>

namespace {

TEST(HresultPrinting, EightHexDigitsOfTheThirtyTwoBits) {
    const struct {
        HRESULT value;
        const char* printed;
    } rows[] = {
        {S_OK, "0x00000000"},   {S_FALSE, "0x00000001"},          {E_NOINTERFACE, "0x80004002"},
        {E_FAIL, "0x80004005"}, {STG_E_MEDIUMFULL, "0x80030070"}, {static_cast<HRESULT>(0x7FFFFFFF), "0x7FFFFFFF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.printed);
        EXPECT_EQ(testing::PrintToString(Hr{row.value}), row.printed);
    }
}

TEST(HresultPrinting, ComparesTheValues) {
    EXPECT_TRUE(Hr{E_FAIL} == Hr{E_FAIL});
    EXPECT_FALSE(Hr{E_FAIL} == Hr{E_NOINTERFACE});
    EXPECT_FALSE(Hr{S_OK} == Hr{S_FALSE});
}

}  // namespace
