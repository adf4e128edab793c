// A single-band entry's lines on any other band, those on no contest band with them, are other
// band; an ALL entry has none.
#include "tools/host_side/other_band.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The module's table: 0 160M, 1 80M, 2 40M, 3 20M, 4 15M, 5 10M; 6 is on no contest band.
const std::vector<std::string> kBandNames = {"160M", "80M", "40M", "20M", "15M", "10M"};
const std::vector<int> kLineBands = {3, 2, 3, 6, 0, 5, 3, 1, 4};

TEST(OtherBand, LinesOffTheEntrysBand) {
    const struct {
        BandCategory band;
        std::vector<bool> other;
    } cases[] = {
        {BandCategory::kAll, {false, false, false, false, false, false, false, false, false}},
        {BandCategory::k20M, {false, true, false, true, true, true, false, true, true}},
        {BandCategory::k160M, {true, true, true, true, false, true, true, true, true}},
        {BandCategory::k10M, {true, true, true, true, true, false, true, true, true}},
        {BandCategory::k80M, {true, true, true, true, true, true, true, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OtherBandLines(c.band, kBandNames, kLineBands), c.other) << CategoryName(c.band);
}

TEST(OtherBand, ABandTheTableLacksLeavesEveryLineOff) {
    const std::vector<std::string> lowBands = {"160M", "80M"};
    EXPECT_EQ(OtherBandLines(BandCategory::k40M, lowBands, {0, 1, 2, -1}), std::vector<bool>(4, true));
    EXPECT_EQ(OtherBandLines(BandCategory::k80M, lowBands, {}), std::vector<bool>{});
}

}  // namespace
