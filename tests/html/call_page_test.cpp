// A station's page as the page lays it out: its title, the link back to the results from where it
// is, its figures, notes and sections in order, each table under its heading.
#include "tools/html/call_page.h"

#include "tests/html/page_parts.h"

#include <gtest/gtest.h>

namespace {
using page_parts::Between;
using page_parts::Count;

html::CallPage SmallPage() {
    html::CallPage page;
    page.call = "K9TOR";
    page.contestName = "Dravik Torvane";
    page.pageHref = "ubn/K9TOR.html";
    page.facts = {{"Claimed score", "none"}};
    page.notes = {"The log has no END-OF-LOG line: it may be cut off."};
    html::CallPageSection listed{"QSOs removed or flagged", 1, "", {}};
    listed.table.columns = {{"Line", html::ColumnKind::kNumber}, {"QSO as logged", html::ColumnKind::kCode}};
    listed.table.rows = {{html::NumberCell(52), html::TextCell("N1XX <x>")}};
    html::CallPageSection lost{"Multipliers lost", 0, "Calls your claim counts that no kept QSO brings.", {}};
    lost.table.columns = {{"Call"}};
    lost.table.emptyText = "Every call your claim counts is kept.";
    page.sections = {listed, lost};
    page.generator = "check-logs test";
    return page;
}

TEST(CallPage, TheStationsFiguresNotesAndSectionsInOrder) {
    const std::string markup = html::CallPageHtml(SmallPage());
    EXPECT_NE(markup.find("<title>K9TOR: log check, Dravik Torvane</title>"), std::string::npos);
    EXPECT_NE(markup.find("<div><dt>Claimed score</dt><dd>none</dd></div>"), std::string::npos) << markup;
    const std::size_t notes = markup.find("<h2>Notes</h2>\n<p>The log has no END-OF-LOG line: it may be cut off.</p>");
    const std::size_t listed = markup.find("<h2>QSOs removed or flagged <span class=\"count\">(1)</span></h2>");
    const std::size_t lost = markup.find(
        "<h2>Multipliers lost <span class=\"count\">(0)</span></h2>\n<p class=\"lead\">Calls your claim counts that no "
        "kept QSO brings.</p>\n<div class=\"table-box\">\n<p class=\"empty\">Every call your claim counts is "
        "kept.</p>");
    ASSERT_NE(lost, std::string::npos) << markup;
    EXPECT_LT(notes, listed);
    EXPECT_LT(listed, lost);
    EXPECT_NE(Between(markup, "<tbody>", "</tbody>").find("<td class=\"code\">N1XX &lt;x&gt;</td>"), std::string::npos);
    EXPECT_NE(markup.find("check-logs test"), std::string::npos);
    EXPECT_EQ(markup.find("<canvas"), std::string::npos);
}

TEST(CallPage, NoNotesNoHeading) {
    html::CallPage page = SmallPage();
    page.notes.clear();
    EXPECT_EQ(html::CallPageHtml(page).find("<h2>Notes</h2>"), std::string::npos);
}

TEST(CallPage, LinksBackFromWhereItIs) {
    const struct {
        const char* href;
        const char* resultsFileName;
        const char* back;
    } cases[] = {{"ubn/K9TOR.html", "results.html", "../results.html"},
                 {"K9TOR.html", "results.html", "results.html"},
                 {"logs/ubn/K9TOR.html", "index.html", "../../index.html"}};
    for (const auto& c : cases) {
        html::CallPage page = SmallPage();
        page.pageHref = c.href;
        page.resultsFileName = c.resultsFileName;
        const std::string markup = html::CallPageHtml(page);
        EXPECT_NE(markup.find(std::string("<a href=\"") + c.back + "\">All results</a>"), std::string::npos) << c.href;
    }
}

// A page of a log a stranger sent still opens: its tables stop at the limit, the text report has
// every line.
TEST(CallPage, ALongListStopsAtTheLimitOfATable) {
    html::CallPage page = SmallPage();
    html::Table& table = page.sections[0].table;
    table.rows.resize(html::kMaxTableRows + 2, table.rows.front());
    const std::string markup = html::CallPageHtml(page);
    EXPECT_EQ(Count(Between(markup, "<tbody>", "</tbody>"), "<tr>"), html::kMaxTableRows);
    EXPECT_NE(markup.find("<p class=\"more\">and 2 more: the text report has them all</p>"), std::string::npos);
}

}  // namespace
