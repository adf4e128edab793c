// A table of a report: a caption, titled columns, rows of cells, an optional footer of totals.
// Numeric columns are right-aligned. A sortable table sorts by any column on a click of its
// header (the page carries the script): numeric columns by each cell's value, others by text.
// A table shows at most kMaxTableRows rows, so that a page of a log a stranger sent still opens;
// a line under it counts the rest, which the program's text report lists.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace html {

enum class ColumnKind {
    kText,
    kNumber,  // right-aligned, sorted by each cell's value
    kCode,    // in a fixed-width font: a QSO line as logged
};

struct Column {
    Column(std::string title, ColumnKind kind = ColumnKind::kText, std::string hint = {})
        : title(std::move(title)), kind(kind), hint(std::move(hint)) {}
    std::string title;
    ColumnKind kind;
    std::string hint;  // shown when the pointer rests on the header; empty for none
};

struct Cell {
    std::string text;
    std::optional<double> value;  // what a numeric column sorts by; a cell without one sorts first
    std::string href;             // a link around the text; empty for none
    bool marked = false;          // highlighted: where two values differ, say
};

Cell TextCell(std::string text);
Cell LinkCell(std::string text, std::string href);
Cell NumberCell(long long number);                    // shown with its digits grouped
Cell PercentCell(double share, int decimals);         // 0.042 -> "4.2%", sorted by the share
Cell NumberTextCell(std::string text, double value);  // a number shown in a form of the caller's
Cell Marked(Cell cell, bool marked = true);

constexpr std::size_t kMaxTableRows = 5000;

struct Table {
    std::string caption;  // empty for none
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;
    std::vector<std::vector<Cell>> footer;  // totals; never sorted with the rows
    bool sortable = false;
    std::string emptyText = "None.";  // shown instead of a table without rows
    bool everyRow = false;            // no limit on the rows shown: a table of every log, say
};

// The table's markup: the first kMaxTableRows rows (every row with everyRow), then "and N more: the
// text report has them all" for the N left out. Every text is escaped.
std::string TableHtml(const Table& table);

}  // namespace html
