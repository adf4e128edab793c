#include "tools/html/results_page.h"

#include "tests/html/page_parts.h"
#include "tools/check-logs/results_pages.h"
#include "tools/html/table.h"

#include <gtest/gtest.h>

namespace {
using page_parts::Between;
using page_parts::ChartConfigs;
using page_parts::Count;

html::ResultEntry Entry(const std::string& call, long long claimed, long long checked, long dupes, long nil,
                        long bustedCall, long bustedExchange, long unique) {
    html::ResultEntry entry;
    entry.log = {call, claimed, 100, {dupes, nil, bustedCall, bustedExchange, unique}, 90, 89, 40, checked};
    entry.pageHref = "ubn/" + call + ".html";
    return entry;
}

html::ResultsPage ThreeLogs() {
    html::ResultsPage page;
    page.contestName = "Dravik Torvane";
    page.generator = "check-logs test";
    page.kinds = UbnKinds();
    page.entries = {Entry("W1AW", 5000, 4500, 1, 2, 3, 4, 5), Entry("K9TOR", 100000, 99000, 10, 20, 30, 40, 50),
                    Entry("VE3QRP/P", 0, 0, 0, 0, 0, 0, 0)};
    page.entries[2].pageHref = "ubn/VE3QRP-P.html";  // the page's name is the caller's
    page.entries[1].ubn = {
        {UbnKindOf(Verdict::kNotInLog), 40, "14025 CW 2026-12-16 1305 K9TOR W1AW", "not in W1AW's log"},
        {UbnKindOf(Verdict::kBustedCall), 52, "7030 CW <x>", "the call is N1XX"}};
    return page;
}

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

TEST(ResultsPage, RankedByCheckedScoreWithLinks) {
    const std::string markup = html::ResultsPageHtml(ThreeLogs());
    const std::string body = Between(markup, "<tbody>", "</tbody>");
    const std::size_t first = body.find(">K9TOR<"), second = body.find(">W1AW<"), third = body.find(">VE3QRP/P<");
    ASSERT_NE(third, std::string::npos) << body;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_NE(body.find("<tr><td class=\"num\" data-value=\"1\">1</td><td><a href=\"ubn/K9TOR.html\">K9TOR</a></td>"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("<a href=\"ubn/VE3QRP-P.html\">VE3QRP/P</a>"), std::string::npos);
    EXPECT_NE(markup.find("<table class=\"report sortable\">"), std::string::npos);
}

TEST(ResultsPage, EveryColumnOfTheChecksCsv) {
    const std::string markup = html::ResultsPageHtml(ThreeLogs());
    for (const char* csvColumn : {"call", "claimed_score", "qsos", "dupes", "nil", "busted_call", "busted_exchange",
                                  "unique", "checked_qsos", "checked_points", "checked_mults", "checked_score"})
        EXPECT_NE(markup.find(std::string("title=\"") + csvColumn + "\""), std::string::npos) << csvColumn;
    // W1AW's row: claimed, checked, removed share, then qsos, the five counts, the checked three.
    const std::string row = Between(markup, ">W1AW</a></td>", "</tr>");
    std::string values;
    for (std::size_t at = row.find("data-value=\""); at != std::string::npos; at = row.find("data-value=\"", at + 1))
        values += Between(row, "data-value=\"", "\"", at) + " ";
    EXPECT_EQ(values, "5000 4500 0.10000000000000001 100 1 2 3 4 5 0 90 89 40 ");
    EXPECT_NE(row.find(">10.0%</td>"), std::string::npos) << row;
}

TEST(ResultsPage, NoShareWithoutAClaim) {
    const std::string row = Between(html::ResultsPageHtml(ThreeLogs()), ">VE3QRP/P</a></td>", "</tr>");
    EXPECT_NE(row.find("<td class=\"num\" data-value=\"\">\u2013</td>"), std::string::npos) << row;
}

TEST(ResultsPage, TotalsOfTheCountsOverAllLogs) {
    const std::string footer = Between(html::ResultsPageHtml(ThreeLogs()), "<tfoot>", "</tfoot>");
    EXPECT_NE(footer.find("<td>All logs</td>"), std::string::npos) << footer;
    EXPECT_NE(footer.find("data-value=\"300\">300</td><td class=\"num\" data-value=\"11\">11</td><td class=\"num\" "
                          "data-value=\"22\">22</td><td class=\"num\" data-value=\"33\">33</td><td class=\"num\" "
                          "data-value=\"44\">44</td><td class=\"num\" data-value=\"55\">55</td><td class=\"num\" "
                          "data-value=\"0\">0</td><td class=\"num\" data-value=\"270\">270</td>"),
              std::string::npos)
        << footer;
    EXPECT_EQ(Count(footer, "<td"), 15u);  // one cell a column
}

TEST(ResultsPage, ChartOfTheRemovedByKind) {
    const std::vector<nlohmann::json> charts = ChartConfigs(html::ResultsPageHtml(ThreeLogs()));
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0]["type"], "bar");
    EXPECT_EQ(charts[0]["data"]["labels"],
              nlohmann::json({"Dupe", "Not in log", "Busted call", "Busted exchange", "Unique", "Other band"}));
    const nlohmann::json& dataset = charts[0]["data"]["datasets"][0];
    EXPECT_EQ(dataset["data"], nlohmann::json({11, 22, 33, 44, 55, 0}));
    EXPECT_EQ(dataset["backgroundColor"].size(), 6u);
    EXPECT_EQ(charts[0]["options"]["scales"]["y"]["beginAtZero"], true) << "bars as long as their counts";
    EXPECT_EQ(charts[0]["options"]["animation"], false);
}

TEST(ResultsPage, NoChartWithoutLogs) {
    html::ResultsPage page = ThreeLogs();
    page.entries.clear();
    const std::string markup = html::ResultsPageHtml(page);
    EXPECT_TRUE(ChartConfigs(markup).empty());
    EXPECT_NE(markup.find("No log was checked."), std::string::npos);
}

TEST(ResultsPage, CallPageWithItsUbnList) {
    const html::ResultsPage page = ThreeLogs();
    const std::string markup = html::CallPageHtml(page, page.entries[1]);
    EXPECT_NE(markup.find("<title>K9TOR: log check, Dravik Torvane</title>"), std::string::npos);
    EXPECT_NE(markup.find("<a href=\"../results.html\">All results</a>"), std::string::npos);
    EXPECT_NE(markup.find("<div><dt>Removed</dt><dd>1.0%</dd></div>"), std::string::npos);
    EXPECT_NE(markup.find("<div><dt>QSOs</dt><dd>100 \u2192 90</dd></div>"), std::string::npos);
    EXPECT_NE(markup.find("<h2>UBN list <span class=\"count\">(2)</span></h2>"), std::string::npos);
    EXPECT_NE(markup.find("<tr><td class=\"num\" data-value=\"52\">52</td><td>Busted call</td><td class=\"code\">7030 "
                          "CW &lt;x&gt;</td><td>the call is N1XX</td></tr>"),
              std::string::npos);
    EXPECT_NE(markup.find("<tr><td>Not in log</td><td class=\"num\" data-value=\"20\">20</td></tr>"),
              std::string::npos);
    EXPECT_EQ(markup.find("<canvas"), std::string::npos);
}

// Only a station's own page is held to the limit of a table: the results list every log.
TEST(ResultsPage, EveryLogInTheResultsAndTheFirstUbnLinesOnACallPage) {
    html::ResultsPage page = ThreeLogs();
    while (page.entries.size() <= html::kMaxTableRows) page.entries.push_back(Entry("N0ONE", 10, 5, 0, 0, 0, 0, 1));
    const std::string results = html::ResultsPageHtml(page);
    EXPECT_EQ(Count(Between(results, "<tbody>", "</tbody>"), "<tr>"), html::kMaxTableRows + 1);
    EXPECT_EQ(results.find("more: the text report"), std::string::npos);

    html::ResultEntry& entry = page.entries[1];
    entry.ubn.resize(html::kMaxTableRows + 2, entry.ubn.front());
    const std::string callPage = html::CallPageHtml(page, entry);
    EXPECT_NE(callPage.find("<h2>UBN list <span class=\"count\">(5002)</span></h2>"), std::string::npos);
    EXPECT_NE(callPage.find("<p class=\"more\">and 2 more: the text report has them all</p>"), std::string::npos);
}

TEST(ResultsPage, CallPageLinksBackFromWhereItIs) {
    const struct {
        const char* href;
        const char* resultsFileName;
        const char* back;
    } cases[] = {{"ubn/K9TOR.html", "results.html", "../results.html"},
                 {"K9TOR.html", "results.html", "results.html"},
                 {"logs/ubn/K9TOR.html", "index.html", "../../index.html"}};
    for (const auto& c : cases) {
        html::ResultsPage page = ThreeLogs();
        page.resultsFileName = c.resultsFileName;
        page.entries[0].pageHref = c.href;
        const std::string markup = html::CallPageHtml(page, page.entries[0]);
        EXPECT_NE(markup.find(std::string("<a href=\"") + c.back + "\">All results</a>"), std::string::npos) << c.href;
    }
}

TEST(ResultsPage, CallPageOfALogWithNothingFound) {
    const html::ResultsPage page = ThreeLogs();
    const std::string markup = html::CallPageHtml(page, page.entries[2]);
    EXPECT_NE(markup.find("<p class=\"empty\">The check found nothing in this log.</p>"), std::string::npos);
    EXPECT_NE(markup.find("<div><dt>Removed</dt><dd>\u2013</dd></div>"), std::string::npos);
}
}  // namespace
