/*
 * The script string for a page's sortable tables. It runs once where it is placed, so it must
 * follow the tables in the page: a table parsed later gets no listener. The sort direction is kept
 * only in the header cell's aria-sort, read before all headers are cleared.
 */
#include "tools/html/table_sort_script.h"

namespace html {

// Negating only the key order, not the index tie-break, keeps equal rows in order both ways. A
// missing data-value counts as -Infinity, so descending puts it last.
const char kTableSortScript[] = R"js((function () {
  "use strict";
  function numberIn(cell) {
    var value = cell ? cell.getAttribute("data-value") : null;
    return value === null || value === "" ? -Infinity : Number(value);
  }
  function textIn(cell) {
    return cell ? cell.textContent.trim() : "";
  }
  function sortBy(table, header, column) {
    var ascending = header.getAttribute("aria-sort") !== "ascending";
    var numeric = header.classList.contains("num");
    var body = table.tBodies[0];
    var keyed = Array.prototype.map.call(body.rows, function (row, index) {
      var cell = row.cells[column];
      return { row: row, index: index, key: numeric ? numberIn(cell) : textIn(cell) };
    });
    keyed.sort(function (a, b) {
      var order = numeric ? (a.key < b.key ? -1 : a.key > b.key ? 1 : 0) : a.key.localeCompare(b.key);
      return (ascending ? order : -order) || a.index - b.index;
    });
    keyed.forEach(function (entry) { body.appendChild(entry.row); });
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (other) { other.removeAttribute("aria-sort"); });
    header.setAttribute("aria-sort", ascending ? "ascending" : "descending");
  }
  document.querySelectorAll("table.sortable").forEach(function (table) {
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (header, column) {
      header.addEventListener("click", function () { sortBy(table, header, column); });
    });
  });
})();
)js";

}  // namespace html
