#include "tools/html/results_page.h"

#include "tests/html/page_parts.h"
#include "tools/check-logs/results_pages.h"
#include "tools/html/table.h"

#include <gtest/gtest.h>

namespace {
using page_parts::Between;
using page_parts::ChartConfigs;
using page_parts::Count;

html::ResultEntry Entry(const std::string& call, long long claimed, long long checked, std::vector<long> kindCounts,
                        const std::string& category, int place, int categoryPlace) {
    html::ResultEntry entry;
    html::CheckedLog& log = entry.log;
    log.call = call;
    log.claimedScore = claimed;
    log.hasClaimedScore = true;
    log.qsos = 100;
    log.kindCounts = std::move(kindCounts);
    log.checkedQsos = 90;
    log.checkedPoints = 89;
    log.checkedMults = 40;
    log.checkedScore = checked;
    log.category = category;
    log.checkLog = category.rfind("CHECKLOG", 0) == 0;
    log.place = place;
    log.categoryPlace = categoryPlace;
    entry.pageHref = "ubn/" + call + ".html";
    return entry;
}

// Two categories (whose published order is not their alphabetical one), a tie in one of them, and
// a check log that outscores three placed logs but takes no place and shifts none.
html::ResultsPage FiveLogs() {
    html::ResultsPage page;
    page.contestName = "Dravik Torvane";
    page.generator = "check-logs test";
    page.kinds = UbnKinds();
    page.categories = {"SINGLE-OP ALL HIGH", "SINGLE-OP ALL LOW", "SINGLE-OP 20M LOW", "MULTI-OP ALL HIGH"};
    page.entries = {Entry("W1AW", 5000, 4500, {1, 2, 3, 4, 5}, "SINGLE-OP 20M LOW", 2, 1),
                    Entry("K9TOR", 100000, 99000, {10, 20, 30, 40, 50}, "SINGLE-OP ALL HIGH", 1, 1),
                    Entry("VE3QRP/P", 0, 0, {0, 0, 0, 0, 0}, "SINGLE-OP 20M LOW", 4, 3),
                    Entry("N2TIE", 4800, 4500, {0, 0, 0, 0, 0, 7}, "SINGLE-OP 20M LOW", 2, 1),
                    Entry("K0CHK", 60000, 50000, {2, 0, 0, 0, 0, 0}, "CHECKLOG ALL HIGH", 0, 0)};
    page.entries[2].log.hasClaimedScore = false;
    page.entries[2].pageHref = "ubn/VE3QRP-P.html";  // the page's name is the caller's
    return page;
}

std::string WithoutTags(const std::string& markup) {
    std::string text;
    bool inTag = false;
    for (char c : markup) {
        if (c == '<' || c == '>')
            inTag = c == '<';
        else if (!inTag)
            text += c;
    }
    return text;
}

// The cells' texts of each row of `part` ("tbody" or "tfoot") of the table under the h2 `heading`.
std::vector<std::vector<std::string>> RowTexts(const std::string& markup, const std::string& heading,
                                               const std::string& part = "tbody") {
    const std::string rows =
        Between(Between(markup, "<h2>" + heading + " <", "</table>"), "<" + part + ">", "</" + part + ">");
    std::vector<std::vector<std::string>> texts;
    for (std::size_t at = rows.find("<tr>"); at != std::string::npos; at = rows.find("<tr>", at + 1)) {
        const std::string row = Between(rows, "<tr>", "</tr>", at);
        texts.emplace_back();
        for (std::size_t cell = row.find("<td"); cell != std::string::npos; cell = row.find("<td", cell + 1))
            texts.back().push_back(WithoutTags("<" + Between(row, "<", "</td>", cell)));
    }
    return texts;
}

// The h2 headings' texts, without their counts.
std::vector<std::string> Headings(const std::string& markup) {
    std::vector<std::string> headings;
    for (std::size_t at = markup.find("<h2>"); at != std::string::npos; at = markup.find("<h2>", at + 1)) {
        const std::string heading = Between(markup, "<h2>", "</h2>", at);
        headings.push_back(heading.substr(0, heading.find(" <span")));
    }
    return headings;
}

// Each row's first `count` cells' texts, joined by spaces.
std::vector<std::string> Leading(const std::vector<std::vector<std::string>>& rows, std::size_t count) {
    std::vector<std::string> leading;
    for (const auto& row : rows) {
        std::string text;
        for (std::size_t cell = 0; cell < count && cell < row.size(); ++cell) text += (cell ? " " : "") + row[cell];
        leading.push_back(text);
    }
    return leading;
}

// The share is (claimed - checked) / claimed, so 5000 and 4500 give 0.1. A claim of zero or less
// gives 0 instead of a division, and a score that rose in the check gives a negative share: 100
// and 110 give -0.1.
TEST(ResultsPage, RemovedShare) {
    const struct {
        long long claimed, checked;
        double share;
    } cases[] = {{100000, 99000, 0.01}, {5000, 4500, 0.1}, {1000, 1000, 0.0},
                 {0, 0, 0.0},           {-5, 0, 0.0},      {100, 110, -0.1}};
    for (const auto& c : cases) {
        html::CheckedLog log;
        log.claimedScore = c.claimed;
        log.checkedScore = c.checked;
        EXPECT_DOUBLE_EQ(html::RemovedShare(log), c.share) << c.claimed << " claimed, " << c.checked << " checked";
    }
}

TEST(ResultsPage, CategoriesInThePublishedOrderThenOverallThenCheckLogs) {
    const struct {
        std::vector<std::string> categories;
        bool checkLog;
        std::vector<std::string> headings;
    } cases[] = {
        {{"SINGLE-OP ALL HIGH", "SINGLE-OP ALL LOW", "SINGLE-OP 20M LOW"},
         true,
         {"SINGLE-OP ALL HIGH", "SINGLE-OP 20M LOW", "Overall", "Check logs", "What the check removed or flagged"}},
        {{"SINGLE-OP 20M LOW", "SINGLE-OP ALL HIGH"},
         false,
         {"SINGLE-OP 20M LOW", "SINGLE-OP ALL HIGH", "Overall", "What the check removed or flagged"}},
        // A category the page does not list comes after those it does.
        {{"SINGLE-OP 20M LOW"},
         true,
         {"SINGLE-OP 20M LOW", "SINGLE-OP ALL HIGH", "Overall", "Check logs", "What the check removed or flagged"}},
    };
    for (const auto& c : cases) {
        html::ResultsPage page = FiveLogs();
        page.categories = c.categories;
        if (!c.checkLog) page.entries.pop_back();
        EXPECT_EQ(Headings(html::ResultsPageHtml(page)), c.headings) << c.categories.front();
    }
}

TEST(ResultsPage, PlacesInTheCategoryAndOverallAsGivenAndNoneForACheckLog) {
    const std::string markup = html::ResultsPageHtml(FiveLogs());
    const struct {
        const char* heading;
        std::size_t cells;  // place, call and category where the table has them
        std::vector<std::string> rows;
    } cases[] = {
        {"SINGLE-OP ALL HIGH", 2, {"1 K9TOR"}},
        {"SINGLE-OP 20M LOW", 2, {"1 N2TIE", "1 W1AW", "3 VE3QRP/P"}},
        {"Overall",
         3,
         {"1 K9TOR SINGLE-OP ALL HIGH", "2 N2TIE SINGLE-OP 20M LOW", "2 W1AW SINGLE-OP 20M LOW",
          "4 VE3QRP/P SINGLE-OP 20M LOW"}},
        {"Check logs", 2, {"K0CHK CHECKLOG ALL HIGH"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Leading(RowTexts(markup, c.heading), c.cells), c.rows) << c.heading;
    EXPECT_NE(markup.find("<h2>SINGLE-OP 20M LOW <span class=\"count\">(3)</span></h2>"), std::string::npos);
    EXPECT_NE(markup.find("<td><a href=\"ubn/VE3QRP-P.html\">VE3QRP/P</a></td>"), std::string::npos);
    EXPECT_NE(markup.find("<table class=\"report sortable\">"), std::string::npos);
}

TEST(ResultsPage, ClaimedScoreOrNone) {
    const struct {
        bool hasClaim;
        long long claimed;
        const char* claimedCell;
        const char* removedCell;
    } cases[] = {{false, 0, "none", "\u2013"},
                 {false, 5000, "none", "\u2013"},
                 {true, 0, "0", "\u2013"},
                 {true, 5000, "5,000", "10.0%"}};
    for (const auto& c : cases) {
        html::ResultsPage page = FiveLogs();
        page.entries.resize(1);  // W1AW, checked 4500
        page.entries[0].log.hasClaimedScore = c.hasClaim;
        page.entries[0].log.claimedScore = c.claimed;
        const std::string markup = html::ResultsPageHtml(page);
        for (const char* heading : {"SINGLE-OP 20M LOW", "Overall"}) {
            const std::vector<std::vector<std::string>> rows = RowTexts(markup, heading);
            ASSERT_EQ(rows.size(), 1u) << heading;
            const std::size_t claimed = std::string(heading) == "Overall" ? 3 : 2;  // after place, call, category
            EXPECT_EQ(rows[0][claimed], c.claimedCell) << heading << ", claim " << c.claimed;
            EXPECT_EQ(rows[0][claimed + 2], c.removedCell) << heading << ", claim " << c.claimed;
        }
    }
}

TEST(ResultsPage, EveryColumnOfTheChecksCsv) {
    const std::string markup = html::ResultsPageHtml(FiveLogs());
    for (const char* csvColumn :
         {"call", "claimed_score", "qsos", "dupes", "nil", "busted_call", "busted_exchange", "unique", "checked_qsos",
          "checked_points", "checked_mults", "checked_score", "category", "place", "category_place", "other_band"}) {
        const std::string title = std::string("title=\"") + csvColumn;
        EXPECT_TRUE(markup.find(title + "\"") != std::string::npos || markup.find(title + ":") != std::string::npos)
            << csvColumn;
    }
    // W1AW's row in its category: claimed, checked, removed share, then qsos, the six counts, the checked three.
    const std::string row = Between(markup, ">W1AW</a></td>", "</tr>");
    std::string values;
    for (std::size_t at = row.find("data-value=\""); at != std::string::npos; at = row.find("data-value=\"", at + 1))
        values += Between(row, "data-value=\"", "\"", at) + " ";
    EXPECT_EQ(values, "5000 4500 0.10000000000000001 100 1 2 3 4 5 0 90 89 40 ");
    EXPECT_NE(row.find(">10.0%</td>"), std::string::npos) << row;
}

// The totals are the placed logs': the check log's counts are in the chart, not in the footer.
TEST(ResultsPage, TotalsOfTheCountsOverThePlacedLogs) {
    const std::string markup = html::ResultsPageHtml(FiveLogs());
    EXPECT_EQ(Count(markup, "<tfoot>"), 1u);
    const std::vector<std::vector<std::string>> footer = RowTexts(markup, "Overall", "tfoot");
    const std::vector<std::string> expected = {"",   "Total", "",   "",   "",  "",    "400", "11",
                                               "22", "33",    "44", "55", "7", "360", "",    ""};
    ASSERT_EQ(footer.size(), 1u);
    EXPECT_EQ(footer[0], expected);
}

TEST(ResultsPage, ChartOfTheRemovedAndFlaggedByKindOverAllLogs) {
    const std::string markup = html::ResultsPageHtml(FiveLogs());
    EXPECT_NE(markup.find("<figcaption>QSOs removed or flagged, by kind, over all logs</figcaption>"),
              std::string::npos);
    const std::vector<nlohmann::json> charts = ChartConfigs(markup);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0]["type"], "bar");
    EXPECT_EQ(charts[0]["data"]["labels"],
              nlohmann::json({"Dupe", "Not in log", "Busted call", "Busted exchange", "Unique", "Other band"}));
    const nlohmann::json& dataset = charts[0]["data"]["datasets"][0];
    EXPECT_EQ(dataset["data"], nlohmann::json({13, 22, 33, 44, 55, 7}));
    EXPECT_EQ(dataset["backgroundColor"].size(), 6u);
    EXPECT_EQ(charts[0]["options"]["scales"]["y"]["beginAtZero"], true) << "bars as long as their counts";
    EXPECT_EQ(charts[0]["options"]["animation"], false);
}

TEST(ResultsPage, NoChartWithoutLogs) {
    html::ResultsPage page = FiveLogs();
    page.entries.clear();
    const std::string markup = html::ResultsPageHtml(page);
    EXPECT_TRUE(ChartConfigs(markup).empty());
    EXPECT_NE(markup.find("No log was checked."), std::string::npos);
}

TEST(ResultsPage, EntryOfACheckedLogWithItsCategoryPlacesAndClaim) {
    CheckedContest contest;
    contest.entries = std::vector<ContestEntry>(2);
    contest.verdicts.resize(2);
    ContestEntry& placed = contest.entries[0];
    placed.call = "W1AW";
    placed.log.hasClaimedScore = true;
    placed.log.claimedScore = 5000;
    placed.category.category = {OperatorCategory::kSingleOp, BandCategory::k20M, PowerCategory::kLow};
    placed.places = {4, 2};
    ContestEntry& checkLog = contest.entries[1];
    checkLog.call = "K0CHK";
    checkLog.category.category = {OperatorCategory::kCheckLog, BandCategory::k40M, PowerCategory::kQrp};

    const struct {
        std::size_t index;
        bool hasClaim;
        long long claimed;
        const char* category;
        bool checkLog;
        int place, categoryPlace;
    } cases[] = {{0, true, 5000, "SINGLE-OP 20M LOW", false, 4, 2}, {1, false, 0, "CHECKLOG 40M QRP", true, 0, 0}};
    for (const auto& c : cases) {
        const html::CheckedLog log = ResultEntryOf(contest, c.index).log;
        EXPECT_EQ(log.hasClaimedScore, c.hasClaim) << c.category;
        EXPECT_EQ(log.claimedScore, c.claimed) << c.category;
        EXPECT_EQ(log.category, c.category);
        EXPECT_EQ(log.checkLog, c.checkLog) << c.category;
        EXPECT_EQ(log.place, c.place) << c.category;
        EXPECT_EQ(log.categoryPlace, c.categoryPlace) << c.category;
    }
}

TEST(ResultsPage, EveryCategoryButTheCheckLogsInThePublishedOrder) {
    const std::vector<std::string> categories = ResultsPageFrame(CheckedContest{}).categories;
    ASSERT_EQ(categories.size(), 2u * 7 * 3);
    EXPECT_EQ(categories[0], "SINGLE-OP ALL HIGH");
    EXPECT_EQ(categories[1], "SINGLE-OP ALL LOW");
    EXPECT_EQ(categories[2], "SINGLE-OP ALL QRP");
    EXPECT_EQ(categories[3], "SINGLE-OP 160M HIGH");
    EXPECT_EQ(categories[20], "SINGLE-OP 10M QRP");
    EXPECT_EQ(categories[21], "MULTI-OP ALL HIGH");
    EXPECT_EQ(categories.back(), "MULTI-OP 10M QRP");
}

// Only a station's own page is held to the limit of a table: the results list every log.
TEST(ResultsPage, EveryLogInTheResults) {
    html::ResultsPage page = FiveLogs();
    while (page.entries.size() <= html::kMaxTableRows + 1)  // one of them a check log
        page.entries.push_back(Entry("N0ONE", 10, 5, {0, 0, 0, 0, 1}, "SINGLE-OP ALL LOW", 5, 1));
    const std::string results = html::ResultsPageHtml(page);
    EXPECT_EQ(Count(Between(Between(results, "<h2>Overall", "</table>"), "<tbody>", "</tbody>"), "<tr>"),
              html::kMaxTableRows + 1);
    EXPECT_EQ(results.find("more: the text report"), std::string::npos);
}

}  // namespace
