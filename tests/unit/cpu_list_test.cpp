// The CPUs ./run names for check-logs, read in taskset's list form: a wrong reading would put its
// threads on CPUs the user did not allow them, or leave them on one.
#include "tools/check-logs/cpu_list.h"

#include <gtest/gtest.h>

namespace {

TEST(CpuList, ListsReadAsTheirMask) {
    const struct {
        const char* list;
        std::uint32_t mask;
    } cases[] = {
        {"0", 0x1},
        {"14", 0x4000},
        {"0-14", 0x7fff},
        {"0-3,8,10-11", 0xd0f},
        {"3,1", 0xa},
        {"2-2", 0x4},
        {"31", 0x80000000},
        {"30-40", 0xc0000000},  // past the mask's bits: left out
        {"32", 0},
        {"0,32-63", 0x1},
        // Not a list: nothing taken from it.
        {"", 0},
        {"3-1", 0},
        {"1,", 0},
        {",1", 0},
        {"1-", 0},
        {"-1", 0},
        {"0-3\n", 0},
        {"0 - 3", 0},
        {"0x3", 0},
        {"a", 0},
        {"99999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(CpuListMask(c.list), c.mask);
    }
}

TEST(CpuList, MasksWrittenAsListsReadBackAsThemselves) {
    const struct {
        std::uint32_t mask;
        const char* list;
    } cases[] = {
        {0, ""},      {0x1, "0"},         {0x7fff, "0-14"},     {0xd0f, "0-3,8,10-11"},
        {0xa, "1,3"}, {0x80000000, "31"}, {0xffffffff, "0-31"}, {0x80000001, "0,31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(CpuListText(c.mask), c.list);
        EXPECT_EQ(CpuListMask(CpuListText(c.mask)), c.mask);
    }
}

}  // namespace
