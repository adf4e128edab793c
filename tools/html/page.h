// A report page that is one file: its style, its scripts and Chart.js inside it, nothing fetched
// when it opens. Parts are added in reading order; Render writes the page.
#pragma once

#include "tools/html/chart.h"
#include "tools/html/facts.h"
#include "tools/html/table.h"

#include <string>
#include <string_view>
#include <vector>

namespace html {

// <a href="href">text</a>, both escaped.
std::string LinkHtml(std::string_view text, std::string_view href);

class Page {
public:
    explicit Page(std::string title) : title_(std::move(title)) {}

    // Headings of level 1 to 3; `count`, when not negative, follows the text in a lighter type.
    void AddHeading(int level, std::string_view text, long long count = -1);
    void AddParagraph(std::string_view text, std::string_view cssClass = {});
    // Markup the caller built from escaped parts (LinkHtml, say).
    void AddMarkup(std::string markup);
    void AddFacts(const std::vector<Fact>& facts);
    void AddTable(const Table& table);
    void AddChart(const Chart& chart);
    // Lines of plain text at the page's foot, above the credit for Chart.js on a page with charts.
    void AddFooterLine(std::string line);
    // A page of wide tables: its column is wider than a page of text's.
    void SetWide(bool wide) { wide_ = wide; }

    // The whole page. The table sort script comes with a sortable table, Chart.js and its licence
    // with a chart.
    std::string Render() const;

private:
    std::string title_, body_;
    std::vector<std::string> footer_;
    int charts_ = 0;
    bool sortable_ = false;
    bool wide_ = false;
};

}  // namespace html
