// Sorts a sortable table (TableHtml) by a column on a click of its header: a numeric column by
// each cell's data-value (a cell without one first), any other by its text; a second click on the
// same header reverses the order. Rows of equal keys keep their order; totals are never sorted.
#pragma once

namespace html {

extern const char kTableSortScript[];

}  // namespace html
