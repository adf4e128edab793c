// The one name of a station's files, ubn/STEM.txt and ubn/STEM.html: slashes as dashes, and never
// a name that Windows keeps for a device.
#include "tools/check-logs/report_file_stem.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportFileStem, SlashesAsDashesAndDeviceNamesPrefixed) {
    const struct {
        const char *call, *stem;
    } cases[] = {
        {"K1A", "K1A"},          {"VE8/K9TOR/MM", "VE8-K9TOR-MM"},
        {"CON", "_CON"},         {"PRN", "_PRN"},
        {"AUX", "_AUX"},         {"NUL", "_NUL"},
        {"nul", "_nul"},         {"Com1", "_Com1"},
        {"COM0", "_COM0"},       {"LPT9", "_LPT9"},
        {"NUL.txt", "_NUL.txt"}, {"con.anything.else", "_con.anything.else"},
        {"COM", "COM"},          {"COM10", "COM10"},
        {"LPTA", "LPTA"},        {"NULL", "NULL"},
        {"CON/P", "CON-P"},      {"W1/NUL", "W1-NUL"},
        {"XCON", "XCON"},        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ReportFileStem(c.call), c.stem) << c.call;
}

}  // namespace
