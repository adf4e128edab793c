#include "tools/html/page.h"

#include "tests/html/page_parts.h"
#include "tools/html/chartjs.h"
#include "tools/html/table_sort_script.h"

#include <gtest/gtest.h>

namespace {
using page_parts::Count;

html::Chart SmallChart() {
    html::Chart chart;
    chart.title = "Rate";
    chart.config["type"] = "line";
    chart.config["data"]["datasets"] = {{{"label", "rate"}, {"data", {1, 2}}, {"borderColor", "#009e73"}}};
    return chart;
}

// Without rows the table keeps its sortable flag and its column, which separates "marked sortable"
// from "has something to sort".
html::Table SortableTable(bool withRows) {
    html::Table table;
    table.sortable = true;
    table.columns = {{"Call"}};
    if (withRows) table.rows = {{html::TextCell("K9TOR")}};
    return table;
}

// Stands for the whole script when searching a page. The licence header also appears in the head's
// comment, so a count of one holds only while these 200 characters reach beyond that header; with
// a longer header they would be found twice.
const std::string kChartJsStart(html::ChartJsScript().substr(0, 200));

// What a page carries follows from its parts: Chart.js and its licence with a chart, the sort
// script with a sortable table that has rows, and never anything from elsewhere.
TEST(Page, CarriesTheScriptsItsPartsNeed) {
    // The first three flags say what is put on the page, the last two what must then be found in
    // it.
    const struct {
        const char* name;
        bool chart, sortable, rows;
        bool hasChartJs, hasSortScript;
    } cases[] = {
        {"text only", false, false, false, false, false},
        {"a chart", true, false, false, true, false},
        {"a sortable table", false, true, true, false, true},
        {"a sortable table without rows", false, true, false, false, false},
        {"both", true, true, true, true, true},
    };
    for (const auto& c : cases) {
        html::Page page("Report");
        page.AddParagraph("text");
        if (c.chart) page.AddChart(SmallChart());
        if (c.sortable) page.AddTable(SortableTable(c.rows));
        const std::string markup = page.Render();
        // Counted rather than just found, so that a script inlined twice fails as well as one left
        // out.
        EXPECT_EQ(Count(markup, kChartJsStart), c.hasChartJs ? 1u : 0u) << c.name;
        EXPECT_EQ(Count(markup, html::kChartStartScript), c.hasChartJs ? 1u : 0u) << c.name;
        EXPECT_EQ(Count(markup, "Charts drawn by Chart.js v"), c.hasChartJs ? 1u : 0u) << c.name;
        EXPECT_EQ(Count(markup, html::kTableSortScript), c.hasSortScript ? 1u : 0u) << c.name;
        // One file: nothing is loaded from beside it or from the network.
        EXPECT_EQ(markup.find(" src="), std::string::npos) << c.name;
        EXPECT_EQ(markup.find("<link"), std::string::npos) << c.name;
        EXPECT_EQ(markup.find("@import"), std::string::npos) << c.name;
        EXPECT_EQ(markup.find("url("), std::string::npos) << c.name;
    }
}

TEST(Page, LicenceOfChartJsAsTheFileCarriesIt) {
    html::Page page("Report");
    page.AddChart(SmallChart());
    const std::string markup = page.Render();
    const std::string header(html::ChartJsLicenseHeader());
    // An empty header would be found at position 0, and the check on its place before the body
    // would prove nothing.
    ASSERT_FALSE(header.empty());
    // In the head's comment, and at the start of the inlined script.
    EXPECT_LT(markup.find(header), markup.find("<body>"));
    EXPECT_NE(markup.find("<script>\n" + header), std::string::npos);
    // Chart.js first, then the start script that uses it.
    EXPECT_LT(markup.find(kChartJsStart), markup.find(html::kChartStartScript));
}

TEST(Page, ChartsNumberedInPageOrder) {
    html::Page page("Report");
    page.AddChart(SmallChart());
    page.AddChart(SmallChart());
    const std::string markup = page.Render();
    // Neither chart is given an id, so "chart-1" and "chart-2" come from the page, in the order
    // the charts were added.
    EXPECT_LT(markup.find("<canvas id=\"chart-1\""), markup.find("<canvas id=\"chart-2\""));
    EXPECT_EQ(page_parts::ChartConfigs(markup).size(), 2u);
}

TEST(Page, EscapesItsTexts) {
    html::Page page("K9TOR <&> report");
    page.AddHeading(2, "Dupes & <others>", 3);
    page.AddParagraph("a < b", "lead");
    page.AddFacts({{"Claim", "<off>", html::Tone::kBad}});
    page.AddFooterLine("by <score-log>");
    page.AddMarkup(html::LinkHtml("All <results>", "../results.html?a=1&b=\"2\""));
    const std::string markup = page.Render();
    EXPECT_NE(markup.find("<title>K9TOR &lt;&amp;&gt; report</title>"), std::string::npos);
    EXPECT_NE(markup.find("<h2>Dupes &amp; &lt;others&gt; <span class=\"count\">(3)</span></h2>"), std::string::npos);
    EXPECT_NE(markup.find("<p class=\"lead\">a &lt; b</p>"), std::string::npos);
    EXPECT_NE(markup.find("<div class=\"bad\"><dt>Claim</dt><dd>&lt;off&gt;</dd></div>"), std::string::npos);
    EXPECT_NE(markup.find("<footer>\n<p>by &lt;score-log&gt;</p>\n</footer>\n</main>"), std::string::npos);
    EXPECT_NE(markup.find("<a href=\"../results.html?a=1&amp;b=&quot;2&quot;\">All &lt;results&gt;</a>"),
              std::string::npos);
}

// Levels outside the range go to the nearest one: 0 gives h1 and 7 gives h3.
TEST(Page, HeadingLevelsOneToThree) {
    const struct {
        int level;
        const char* tag;
    } cases[] = {{0, "<h1>"}, {1, "<h1>"}, {2, "<h2>"}, {3, "<h3>"}, {7, "<h3>"}};
    for (const auto& c : cases) {
        html::Page page("Report");
        page.AddHeading(c.level, "Bands");
        // The searched text ends at "</", which fits the closing tag of each level and also shows
        // that a heading given no count gets no count span.
        EXPECT_NE(page.Render().find(std::string(c.tag) + "Bands</"), std::string::npos) << "level " << c.level;
    }
}

// A page with nothing added must still be a complete document, from the doctype at position 0 to
// the closing tag.
TEST(Page, ADocumentOfItsOwn) {
    html::Page page("Report");
    const std::string markup = page.Render();
    EXPECT_EQ(markup.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
    EXPECT_NE(markup.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(markup.find("<style>"), std::string::npos);
    EXPECT_NE(markup.find("@media print"), std::string::npos);
    EXPECT_EQ(Count(markup, "<main>"), 1u);
    // "</html>" and its newline are 8 characters, so nothing may follow them.
    EXPECT_EQ(markup.substr(markup.size() - 8), "</html>\n");
}
}  // namespace
