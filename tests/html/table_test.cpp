#include "tools/html/table.h"

#include "tests/html/page_parts.h"

#include <gtest/gtest.h>

namespace {
using html::ColumnKind;
using page_parts::Count;

html::Table CallsAndScores() {
    html::Table table;
    table.caption = "Logs";
    table.columns = {{"Call"}, {"Score", ColumnKind::kNumber, "checked_score"}, {"Line", ColumnKind::kCode}};
    table.rows = {{html::LinkCell("K9TOR", "ubn/K9TOR.html"), html::NumberCell(1022451), html::TextCell("QSO: 1")},
                  {html::TextCell("<W1AW>"), html::NumberTextCell("n/a", -1.5), html::TextCell("a & b")}};
    table.footer = {{html::TextCell("All"), html::NumberCell(1022451), html::TextCell("")}};
    return table;
}

TEST(Table, CellsByTheirColumnsKind) {
    const std::string markup = html::TableHtml(CallsAndScores());
    // Numeric cells right-aligned with the value they sort by; code cells fixed-width; text plain.
    EXPECT_NE(markup.find("<td class=\"num\" data-value=\"1022451\">1,022,451</td>"), std::string::npos) << markup;
    // The text shown and the value to sort by are separate here: the cell reads n/a but sorts as
    // -1.5.
    EXPECT_NE(markup.find("<td class=\"num\" data-value=\"-1.5\">n/a</td>"), std::string::npos) << markup;
    // The class comes from the column, not the cell: TextCell made this one, and in the Call
    // column it gets a plain td.
    EXPECT_NE(markup.find("<td class=\"code\">QSO: 1</td>"), std::string::npos) << markup;
    EXPECT_NE(markup.find("<td><a href=\"ubn/K9TOR.html\">K9TOR</a></td>"), std::string::npos) << markup;
    EXPECT_NE(markup.find("<th scope=\"col\" class=\"num\" title=\"checked_score\">Score</th>"), std::string::npos)
        << markup;
    EXPECT_NE(markup.find("<caption>Logs</caption>"), std::string::npos) << markup;
}

// The value a numeric cell sorts by reads back as the same double: a whole number as its digits,
// anything else as %.17g gives it.
TEST(Table, SortValuesReadBackAsTheSameNumber) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {-0.0, "-0"},
                 {7, "7"},
                 {-12, "-12"},
                 {123456789012, "123456789012"},
                 {999999999999999, "999999999999999"},
                 {1e15, "1000000000000000"},
                 {1e20, "1e+20"},
                 {0.1, "0.10000000000000001"},
                 {-2.5, "-2.5"}};
    for (const auto& c : cases) {
        html::Table table;
        table.columns = {{"Value", ColumnKind::kNumber}};
        table.rows = {{html::NumberTextCell("x", c.value)}};
        const std::string markup = html::TableHtml(table);
        EXPECT_NE(markup.find(std::string("data-value=\"") + c.text + "\""), std::string::npos) << c.text << markup;
    }
}

TEST(Table, EveryTextEscaped) {
    const std::string markup = html::TableHtml(CallsAndScores());
    EXPECT_NE(markup.find("<td>&lt;W1AW&gt;</td>"), std::string::npos) << markup;
    EXPECT_NE(markup.find("a &amp; b"), std::string::npos) << markup;
    // Finding the escaped form does not rule out a raw copy elsewhere, so that is checked too.
    EXPECT_EQ(markup.find("<W1AW>"), std::string::npos) << markup;
}

TEST(Table, TotalsInTheFooterAfterTheRows) {
    const std::string markup = html::TableHtml(CallsAndScores());
    const std::size_t body = markup.find("<tbody>"), footer = markup.find("<tfoot>");
    ASSERT_NE(footer, std::string::npos) << markup;
    // A missing tag gives npos, the largest size_t, so this fails as well when there is no tbody.
    EXPECT_LT(body, footer);
    EXPECT_NE(page_parts::Between(markup, "<tfoot>", "</tfoot>").find(">All<"), std::string::npos) << markup;
    EXPECT_EQ(Count(page_parts::Between(markup, "<tbody>", "</tbody>"), "<tr>"), 2u) << markup;
}

TEST(Table, SortableTablesHeadersAreButtons) {
    html::Table table = CallsAndScores();
    const std::string plain = html::TableHtml(table);
    EXPECT_EQ(plain.find("sortable"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("<button"), std::string::npos) << plain;
    // Only this flag changes between the two renderings, so the buttons, one for each of the three
    // headers, must come from it.
    table.sortable = true;
    const std::string sortable = html::TableHtml(table);
    EXPECT_NE(sortable.find("<table class=\"report sortable\">"), std::string::npos) << sortable;
    EXPECT_EQ(Count(sortable, "<th scope=\"col\""), 3u);
    EXPECT_EQ(Count(sortable, "<button type=\"button\">"), 3u) << sortable;
}

TEST(Table, MarkedCellsHighlighted) {
    html::Table table;
    table.columns = {{"Name"}};
    // The second argument says whether to mark, so a caller can pass the result of a comparison;
    // left out, it means yes.
    table.rows = {{html::Marked(html::TextCell("JOE"))}, {html::Marked(html::TextCell("JIM"), false)}};
    const std::string markup = html::TableHtml(table);
    EXPECT_NE(markup.find("<td><mark>JOE</mark></td>"), std::string::npos) << markup;
    EXPECT_NE(markup.find("<td>JIM</td>"), std::string::npos) << markup;
}

TEST(Table, WithoutRowsItsEmptyTextInstead) {
    html::Table table;
    table.columns = {{"Line", ColumnKind::kNumber}, {"Warning"}};
    // Even with sorting asked for, a table without rows must leave no table tag.
    table.sortable = true;
    table.emptyText = "No <warnings>.";
    const std::string markup = html::TableHtml(table);
    EXPECT_EQ(markup.find("<table"), std::string::npos) << markup;
    EXPECT_NE(markup.find("<p class=\"empty\">No &lt;warnings&gt;.</p>"), std::string::npos) << markup;
}
// A table of `rows` rows, each numbered in its one cell.
html::Table NumberedRows(std::size_t rows) {
    html::Table table;
    table.columns = {{"Line", ColumnKind::kNumber}};
    // Counting from 1 makes the value of a row its position, which shows the test below which rows
    // were kept.
    for (std::size_t row = 1; row <= rows; ++row) table.rows.push_back({html::NumberCell(static_cast<long long>(row))});
    table.footer = {{html::TextCell("All")}};
    return table;
}

// At the limit nothing is left out, so no line follows the table. One row more is cut and counted,
// 2345 more are counted with a thousands separator, and everyRow lifts the limit.
TEST(Table, ShowsTheFirstRowsUpToTheLimitAndCountsTheRest) {
    const struct {
        std::size_t rows;
        bool everyRow;
        std::size_t shown;
        const char* more;  // the line under the table; "" for none
    } cases[] = {
        {html::kMaxTableRows, false, html::kMaxTableRows, ""},
        {html::kMaxTableRows + 1, false, html::kMaxTableRows, "and 1 more: the text report has them all"},
        {html::kMaxTableRows + 2345, false, html::kMaxTableRows, "and 2,345 more: the text report has them all"},
        {html::kMaxTableRows + 1, true, html::kMaxTableRows + 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.everyRow ? " rows, every row" : " rows"));
        html::Table table = NumberedRows(c.rows);
        table.everyRow = c.everyRow;
        const std::string markup = html::TableHtml(table);
        const std::string body = page_parts::Between(markup, "<tbody>", "</tbody>");
        EXPECT_EQ(Count(body, "<tr>"), c.shown);
        // The closing quote is part of the text sought, so 20 does not match 200. Row c.shown must
        // be there and the next one must not, so the cut comes at the end.
        const std::string last = "data-value=\"" + std::to_string(c.shown) + "\"";
        EXPECT_NE(body.find(last), std::string::npos);  // the first rows
        EXPECT_EQ(body.find("data-value=\"" + std::to_string(c.shown + 1) + "\""), std::string::npos);
        // The footer must survive the cut.
        EXPECT_NE(page_parts::Between(markup, "<tfoot>", "</tfoot>").find(">All<"), std::string::npos);
        EXPECT_EQ(page_parts::Between(markup, "<p class=\"more\">", "</p>"), c.more);
        EXPECT_EQ(Count(markup, "more: the text report"), *c.more ? 1u : 0u);
    }
}

}  // namespace
