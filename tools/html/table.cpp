#include "tools/html/table.h"

#include "tools/html/html_escape.h"
#include "tools/html/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace html {
namespace {
// A row may have more cells than there are columns: the surplus ones are written as text.
ColumnKind KindOf(const Table& table, std::size_t column) {
    return column < table.columns.size() ? table.columns[column].kind : ColumnKind::kText;
}

// A text that reads back as the same double: the page sorts by what it parses. A whole number, as
// nearly every cell holds, is written as its digits, which is what %.17g writes for it, without
// the floating-point formatting that took a third of a results page's time.
std::string ValueText(double value) {
    constexpr double kExactWholeNumbers = 1e15;
    if (value == std::floor(value) && std::fabs(value) < kExactWholeNumbers && !(value == 0 && std::signbit(value)))
        return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

void AppendCell(std::string& out, const Table& table, std::size_t column, const Cell& cell) {
    out += "<td";
    switch (KindOf(table, column)) {
        case ColumnKind::kText: break;
        case ColumnKind::kNumber:
            out += " class=\"num\" data-value=\"";
            if (cell.value) out += ValueText(*cell.value);
            out += "\"";
            break;
        case ColumnKind::kCode: out += " class=\"code\""; break;
    }
    out += ">";
    if (cell.marked) out += "<mark>";
    if (!cell.href.empty()) out += "<a href=\"" + EscapeAttribute(cell.href) + "\">";
    out += EscapeText(cell.text);
    if (!cell.href.empty()) out += "</a>";
    if (cell.marked) out += "</mark>";
    out += "</td>";
}

void AppendRows(std::string& out, const Table& table, const std::vector<std::vector<Cell>>& rows, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        const std::vector<Cell>& row = rows[index];
        out += "<tr>";
        for (std::size_t column = 0; column < row.size(); ++column) AppendCell(out, table, column, row[column]);
        out += "</tr>\n";
    }
}
}  // namespace

Cell TextCell(std::string text) {
    Cell cell;
    cell.text = std::move(text);
    return cell;
}

Cell LinkCell(std::string text, std::string href) {
    Cell cell = TextCell(std::move(text));
    cell.href = std::move(href);
    return cell;
}

// The text is made from the whole number; the double is for sorting and exact up to 2^53.
Cell NumberCell(long long number) { return NumberTextCell(GroupedNumber(number), static_cast<double>(number)); }

Cell PercentCell(double share, int decimals) { return NumberTextCell(Percent(share, decimals), share); }

Cell NumberTextCell(std::string text, double value) {
    Cell cell = TextCell(std::move(text));
    cell.value = value;
    return cell;
}

Cell Marked(Cell cell, bool marked) {
    cell.marked = marked;
    return cell;
}

std::string TableHtml(const Table& table) {
    std::string out;
    // Returns before the table is opened, so a table without rows shows neither header nor footer,
    // whatever totals it was given.
    if (table.rows.empty()) {
        if (!table.caption.empty()) out += "<p class=\"caption\">" + EscapeText(table.caption) + "</p>\n";
        return out + "<p class=\"empty\">" + EscapeText(table.emptyText) + "</p>\n";
    }
    out += table.sortable ? "<table class=\"report sortable\">\n" : "<table class=\"report\">\n";
    if (!table.caption.empty()) out += "<caption>" + EscapeText(table.caption) + "</caption>\n";
    out += "<thead><tr>";
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        const Column& heading = table.columns[column];
        out += "<th scope=\"col\"";
        if (heading.kind == ColumnKind::kNumber) out += " class=\"num\"";
        if (!heading.hint.empty()) out += " title=\"" + EscapeAttribute(heading.hint) + "\"";
        out += ">";
        // A button, so that the sort is reached from the keyboard as well.
        if (table.sortable) {
            out += "<button type=\"button\">" + EscapeText(heading.title) + "</button>";
        } else {
            out += EscapeText(heading.title);
        }
        out += "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    // With 5200 rows, 5000 are shown and 200 go into the line below the table; with everyRow all
    // are shown and that line is left out. The footer is never cut.
    const std::size_t shown = table.everyRow ? table.rows.size() : std::min(table.rows.size(), kMaxTableRows);
    AppendRows(out, table, table.rows, shown);
    out += "</tbody>\n";
    if (!table.footer.empty()) {
        out += "<tfoot>\n";
        AppendRows(out, table, table.footer, table.footer.size());
        out += "</tfoot>\n";
    }
    out += "</table>\n";
    // Under the table rather than a row of it, where a sort would move it.
    const std::size_t more = table.rows.size() - shown;
    if (more > 0)
        out += "<p class=\"more\">and " + GroupedNumber(static_cast<long long>(more)) +
               " more: the text report has them all</p>\n";
    return out;
}

}  // namespace html
