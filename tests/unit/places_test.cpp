// The places of the results, overall and in each category: equal scores share a place, one more
// than the number of higher scores; check logs take none and shift none.
#include "tools/check-logs/places.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const Category kSingleAll{};
const Category kSingle20Low{OperatorCategory::kSingleOp, BandCategory::k20M, PowerCategory::kLow};
const Category kMultiAll{OperatorCategory::kMultiOp, BandCategory::kAll, PowerCategory::kHigh};
// The check logs share band and power with ranked categories, kCheck with kMultiAll and
// kCheck20Low with kSingle20Low, so only the operator category tells them apart.
const Category kCheck{OperatorCategory::kCheckLog, BandCategory::kAll, PowerCategory::kHigh};
const Category kCheck20Low{OperatorCategory::kCheckLog, BandCategory::k20M, PowerCategory::kLow};

// One entry together with the places expected for it, so a row can be checked by reading it alone.
struct Placed {
    std::int64_t score;
    Category category;
    int overall, inCategory;
};

struct PlacesCase {
    const char* what;
    std::vector<Placed> entries;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's text on a failure;
// without it the parameter would show as raw bytes.
void PrintTo(const PlacesCase& c, std::ostream* out) { *out << c.what; }

class PlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(PlacesTest, Row) {
    std::vector<PlacedEntry> entries;
    for (const Placed& e : GetParam().entries) entries.push_back({e.score, e.category});
    const std::vector<Places> places = PlacesOf(entries);
    // This has to be an ASSERT, since the loop below uses one index for both vectors. Results are
    // matched by position, so PlacesOf must answer in input order, not in score order.
    ASSERT_EQ(places.size(), entries.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].overall, GetParam().entries[i].overall) << "entry " << i;
        EXPECT_EQ(places[i].inCategory, GetParam().entries[i].inCategory) << "entry " << i;
    }
}

// Traced for "categories ranked apart": the scores are 120, 100, 90, 80, 80, 60. Both 80s have
// three higher scores and take overall place 4, and 60 has five higher and takes 6. Within
// kSingle20Low only 80 and 60 compete, giving 1 and 2.
const PlacesCase kPlacesCases[] = {
    {"distinct scores, in any input order", {{50, kSingleAll, 2, 2}, {90, kSingleAll, 1, 1}, {10, kSingleAll, 3, 3}}},
    {"ties share 1 + the higher scores: 1, 2, 2, 4",
     {{70, kSingleAll, 2, 2}, {100, kSingleAll, 1, 1}, {20, kSingleAll, 4, 4}, {70, kSingleAll, 2, 2}}},
    {"a tie at the top", {{5, kSingleAll, 1, 1}, {5, kSingleAll, 1, 1}, {5, kSingleAll, 1, 1}, {4, kSingleAll, 4, 4}}},
    {"a check log among ties takes no place and shifts none",
     {{100, kSingleAll, 1, 1},
      {70, kCheck, kNoPlace, kNoPlace},
      {70, kSingleAll, 2, 2},
      {70, kSingleAll, 2, 2},
      {200, kCheck, kNoPlace, kNoPlace},
      {20, kSingleAll, 4, 4}}},
    {"a check log of a single band's category shifts none there either",
     {{300, kCheck20Low, kNoPlace, kNoPlace}, {40, kSingle20Low, 2, 1}, {60, kSingleAll, 1, 1}}},
    {"categories ranked apart, overall together",
     {{100, kSingleAll, 2, 1},
      {120, kMultiAll, 1, 1},
      {80, kSingle20Low, 4, 1},
      {90, kSingleAll, 3, 2},
      {80, kMultiAll, 4, 2},
      {60, kSingle20Low, 6, 2}}},
    {"only check logs", {{10, kCheck, kNoPlace, kNoPlace}, {20, kCheck, kNoPlace, kNoPlace}}},
    {"scores past 32 bits and below zero",
     {{-5, kSingleAll, 3, 3}, {4294967296LL, kSingleAll, 1, 1}, {0, kSingleAll, 2, 2}}},
};

INSTANTIATE_TEST_SUITE_P(Rows, PlacesTest, ::testing::ValuesIn(kPlacesCases));

// An empty list has no row in the table above and must give an empty result.
TEST(PlacesNone, NoEntries) { EXPECT_TRUE(PlacesOf({}).empty()); }

}  // namespace
