// The category a log is entered in, from its category tags or a version 2 log's CATEGORY line, and
// every default taken with what the log had, in the words the report and score-log print.
#include "tools/host_side/category.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table. The tags go to ReadCategory in the order given, and the result is compared
// as text: the category with one string, the defaults with the whole list. An empty defaults list
// therefore asserts that nothing was defaulted, not that the row leaves it open.
struct CategoryCase {
    const char* what;
    bool versionTwo;
    // Kept as a list and not a map, because order and repeats matter: with CATEGORY-BAND given as
    // 80M and then 15M, the row expects 80M.
    std::vector<CabrilloCategory> tags;
    const char* category;
    std::vector<std::string> defaults;  // each in words, in field order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CategoryCase. Without it a failing row is shown as raw bytes instead of its description.
void PrintTo(const CategoryCase& c, std::ostream* out) { *out << c.what; }

class CategoryReadingTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryReadingTest, Row) {
    const CategoryCase& c = GetParam();
    const CategoryReading reading = ReadCategory(c.tags, c.versionTwo);
    EXPECT_EQ(CategoryText(reading.category), c.category);
    std::vector<std::string> words;
    // Turned into words before the comparison, so that a failure prints the sentences themselves
    // and a wrong order of fields fails as well as a wrong text.
    for (const CategoryDefault& taken : reading.defaults) words.push_back(CategoryDefaultText(taken));
    EXPECT_EQ(words, c.defaults);
}

// The rows keep three causes apart: a tag that is not there is missing, a value of blanks is
// empty, any other value outside its own field's list is quoted as logged. "single op" lacks the
// hyphen and so is defaulted, while "low " only has a blank to strip and is taken without a
// default. In version 2 the words count by position: "20M MULTI-OP LOW" fails on its first two
// words and still keeps LOW, and "MULTI-OP 20M" has a missing third word, whereas a line of one
// blank has three empty ones.
const CategoryCase kCategoryCases[] = {
    {"three tags",
     false,
     {{"CATEGORY-OPERATOR", "MULTI-OP"}, {"CATEGORY-BAND", "20M"}, {"CATEGORY-POWER", "LOW"}},
     "MULTI-OP 20M LOW",
     {}},
    {"each value of each list",
     false,
     {{"CATEGORY-OPERATOR", "CHECKLOG"}, {"CATEGORY-BAND", "160M"}, {"CATEGORY-POWER", "QRP"}},
     "CHECKLOG 160M QRP",
     {}},
    {"blanks around and lower case",
     false,
     {{"CATEGORY-OPERATOR", " single-op\t"}, {"category-band", "  10m "}, {"CATEGORY-POWER", "Low"}},
     "SINGLE-OP 10M LOW",
     {}},
    {"no tag at all",
     false,
     {},
     "SINGLE-OP ALL HIGH",
     {"CATEGORY-OPERATOR is missing: taken as SINGLE-OP", "CATEGORY-BAND is missing: taken as ALL",
      "CATEGORY-POWER is missing: taken as HIGH"}},
    {"empty values",
     false,
     {{"CATEGORY-OPERATOR", "MULTI-OP"}, {"CATEGORY-BAND", ""}, {"CATEGORY-POWER", "  "}},
     "MULTI-OP ALL HIGH",
     {"CATEGORY-BAND is empty: taken as ALL", "CATEGORY-POWER is empty: taken as HIGH"}},
    {"values of another list or none, kept as logged",
     false,
     {{"CATEGORY-OPERATOR", "single op"}, {"CATEGORY-BAND", "6M"}, {"CATEGORY-POWER", "low "}},
     "SINGLE-OP ALL LOW",
     {"CATEGORY-OPERATOR is \"single op\", none of SINGLE-OP, MULTI-OP, CHECKLOG: taken as SINGLE-OP",
      "CATEGORY-BAND is \"6M\", none of ALL, 160M, 80M, 40M, 20M, 15M, 10M: taken as ALL"}},
    {"a value of another field",
     false,
     {{"CATEGORY-OPERATOR", "HIGH"}, {"CATEGORY-BAND", "40M"}, {"CATEGORY-POWER", "40M"}},
     "SINGLE-OP 40M HIGH",
     {"CATEGORY-OPERATOR is \"HIGH\", none of SINGLE-OP, MULTI-OP, CHECKLOG: taken as SINGLE-OP",
      "CATEGORY-POWER is \"40M\", none of HIGH, LOW, QRP: taken as HIGH"}},
    {"a tag given twice: the first counts",
     false,
     {{"CATEGORY-BAND", "80M"}, {"CATEGORY-BAND", "15M"}},
     "SINGLE-OP 80M HIGH",
     {"CATEGORY-OPERATOR is missing: taken as SINGLE-OP", "CATEGORY-POWER is missing: taken as HIGH"}},
    {"a version 3 log ignores a CATEGORY line",
     false,
     {{"CATEGORY", "MULTI-OP 20M LOW"}, {"CATEGORY-OPERATOR", "CHECKLOG"}},
     "CHECKLOG ALL HIGH",
     {"CATEGORY-BAND is missing: taken as ALL", "CATEGORY-POWER is missing: taken as HIGH"}},
    {"version 2: the three words", true, {{"CATEGORY", "multi-op  15m\tqrp"}}, "MULTI-OP 15M QRP", {}},
    {"version 2: the line only, never the tags of version 3",
     true,
     {{"CATEGORY-OPERATOR", "MULTI-OP"}, {"CATEGORY", "CHECKLOG 40M LOW"}, {"CATEGORY-POWER", "QRP"}},
     "CHECKLOG 40M LOW",
     {}},
    {"version 2: two words",
     true,
     {{"CATEGORY", "MULTI-OP 20M"}},
     "MULTI-OP 20M HIGH",
     {"CATEGORY's power (its third word) is missing: taken as HIGH"}},
    {"version 2: words out of order",
     true,
     {{"CATEGORY", "20M MULTI-OP LOW"}},
     "SINGLE-OP ALL LOW",
     {"CATEGORY's operator (its first word) is \"20M\", none of SINGLE-OP, MULTI-OP, CHECKLOG: taken as SINGLE-OP",
      "CATEGORY's band (its second word) is \"MULTI-OP\", none of ALL, 160M, 80M, 40M, 20M, 15M, 10M: taken as ALL"}},
    {"version 2: words past the third are not read",
     true,
     {{"CATEGORY", "SINGLE-OP 10M LOW ASSISTED"}},
     "SINGLE-OP 10M LOW",
     {}},
    {"version 2: no CATEGORY line",
     true,
     {{"CATEGORY-OPERATOR", "MULTI-OP"}},
     "SINGLE-OP ALL HIGH",
     {"CATEGORY's operator (its first word) is missing: taken as SINGLE-OP",
      "CATEGORY's band (its second word) is missing: taken as ALL",
      "CATEGORY's power (its third word) is missing: taken as HIGH"}},
    {"version 2: an empty CATEGORY line",
     true,
     {{"CATEGORY", " "}},
     "SINGLE-OP ALL HIGH",
     {"CATEGORY's operator (its first word) is empty: taken as SINGLE-OP",
      "CATEGORY's band (its second word) is empty: taken as ALL",
      "CATEGORY's power (its third word) is empty: taken as HIGH"}},
};

// Tests are numbered by a row's position in the array, so a row put in the middle renames each
// test after it; a filter such as Rows/CategoryReadingTest.Row/3 then selects another row.
INSTANTIATE_TEST_SUITE_P(Rows, CategoryReadingTest, ::testing::ValuesIn(kCategoryCases));

// The tags come as power, then band, and the operator is absent, yet the defaults must come out as
// operator, band, power: their order is that of the fields, not of the log.
TEST(CategoryDefaults, KeepWhatTheLogHadAndCutALongValue) {
    const std::string longValue(100, 'Q');
    const CategoryReading reading = ReadCategory({{"CATEGORY-POWER", " qro "}, {"CATEGORY-BAND", longValue}}, false);
    // Fatal on purpose, since the lines below index up to 2 and would read past the end of a
    // shorter list.
    ASSERT_EQ(reading.defaults.size(), 3u);
    EXPECT_EQ(reading.defaults[0].field, CategoryField::kOperator);
    EXPECT_EQ(reading.defaults[0].cause, DefaultCause::kMissing);
    EXPECT_EQ(reading.defaults[1].field, CategoryField::kBand);
    EXPECT_EQ(reading.defaults[1].cause, DefaultCause::kUnknown);
    // The record keeps all 100 characters; the cut belongs to the text alone.
    EXPECT_EQ(reading.defaults[1].logged, longValue);
    // Of the 100 characters the text shows the first 80, followed by three dots inside the quotes.
    EXPECT_EQ(CategoryDefaultText(reading.defaults[1]),
              "CATEGORY-BAND is \"" + std::string(80, 'Q') +
                  "...\", none of ALL, 160M, 80M, 40M, 20M, 15M, 10M: taken as ALL");
    EXPECT_EQ(reading.defaults[2].field, CategoryField::kPower);
    // The blanks around the value are gone but its case is as logged, so the report quotes "qro"
    // and not "QRO".
    EXPECT_EQ(reading.defaults[2].logged, "qro");
    EXPECT_FALSE(reading.defaults[2].fromCategoryLine);
}

// Blanks in front are skipped and then the first character decides: " 2" is version 2, while "12"
// and "V2" hold a 2 in the wrong place. An empty value is not version 2, so such a log is read by
// its tags.
TEST(CategoryVersion, StartOfLogBeginningWithTwo) {
    const struct {
        const char* startOfLog;
        bool versionTwo;
    } cases[] = {{"2.0", true}, {" 2", true}, {"3.0", false}, {"", false}, {"12", false}, {"V2", false}};
    for (const auto& c : cases) EXPECT_EQ(IsVersionTwoLog(c.startOfLog), c.versionTwo) << c.startOfLog;
}

// The operator outweighs the band and the band the power: SINGLE-OP 10M HIGH comes before MULTI-OP
// ALL HIGH although 10M is the last band of its list. A new row must go in at its sorted place,
// because the loops take the position in the vector as the expected order.
TEST(CategoryOrder, OperatorThenBandThenPowerInTheListsOrder) {
    using Op = OperatorCategory;
    using Band = BandCategory;
    using Power = PowerCategory;
    // Already in publishing order: each one before every later one, never after.
    const std::vector<Category> published = {
        {Op::kSingleOp, Band::kAll, Power::kHigh},  {Op::kSingleOp, Band::kAll, Power::kQrp},
        {Op::kSingleOp, Band::k160M, Power::kHigh}, {Op::kSingleOp, Band::k160M, Power::kLow},
        {Op::kSingleOp, Band::k10M, Power::kHigh},  {Op::kMultiOp, Band::kAll, Power::kHigh},
        {Op::kMultiOp, Band::k20M, Power::kLow},    {Op::kCheckLog, Band::kAll, Power::kHigh},
    };
    for (std::size_t i = 0; i < published.size(); ++i) {
        // A strict order never puts an element before itself; std::sort requires this of a
        // comparison.
        EXPECT_FALSE(PublishedBefore(published[i], published[i])) << CategoryText(published[i]);
        // Every later row is tried, not just the next one, which gives 28 pairs for the 8 rows and
        // also catches an order that holds between neighbours but is not transitive.
        for (std::size_t j = i + 1; j < published.size(); ++j) {
            EXPECT_TRUE(PublishedBefore(published[i], published[j]))
                << CategoryText(published[i]) << " before " << CategoryText(published[j]);
            EXPECT_FALSE(PublishedBefore(published[j], published[i]))
                << CategoryText(published[j]) << " after " << CategoryText(published[i]);
        }
    }
}

}  // namespace
