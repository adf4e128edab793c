// Which CONTEST values name this contest: DRAVIK and TORVANE in any case, one hyphen, blank or
// underscore between them, blanks around the value ignored.
#include "tools/host_side/contest_tag.h"

#include <gtest/gtest.h>

namespace {

TEST(ContestTag, SpellingsTakenAndRefused) {
    const struct {
        const char* value;
        bool ours;
    } cases[] = {
        {"DRAVIK-TORVANE", true},     {"dravik-torvane", true},     {"Dravik Torvane", true},
        {"DRAVIK_TORVANE", true},     {"  dRaViK-tOrVaNe\t", true}, {"DRAVIKTORVANE", false},
        {"DRAVIK  TORVANE", false},   {"DRAVIK--TORVANE", false},   {"DRAVIK.TORVANE", false},
        {"DRAVIK-TORVANE-CW", false}, {"DRAVIK-SPRINT", false},     {"TORVANE-DRAVIK", false},
        {"DRAVIK-TORVAN", false},     {"XDRAVIK-TORVANE", false},   {"", false},
        {"DRAVIK-", false},           {"DRAVIK\tTORVANE", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NamesContest(c.value, "DRAVIK-TORVANE"), c.ours) << '"' << c.value << '"';
}

}  // namespace
