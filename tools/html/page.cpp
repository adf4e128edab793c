/*
 * Gathers the parts of a page as finished HTML and wraps them into a document at the end. Parts
 * join the body in the order of the calls, while footer lines are kept apart as plain text until
 * Render. Charts and sortable tables also leave a mark in charts_ and sortable_, from which Render
 * decides on scripts and credits. Render changes no state, so it can be called again after more
 * parts are added.
 */
#include "tools/html/page.h"

#include "tools/html/chartjs.h"
#include "tools/html/html_escape.h"
#include "tools/html/page_style.h"
#include "tools/html/table_sort_script.h"

#include <algorithm>

namespace html {

std::string LinkHtml(std::string_view text, std::string_view href) {
    return "<a href=\"" + EscapeAttribute(href) + "\">" + EscapeText(text) + "</a>";
}

void Page::AddHeading(int level, std::string_view text, long long count) {
    // A level out of range goes to the nearest one, 0 to h1 and 7 to h3.
    const std::string tag = "h" + std::to_string(std::clamp(level, 1, 3));
    body_ += "<" + tag + ">" + EscapeText(text);
    if (count >= 0) body_ += " <span class=\"count\">(" + std::to_string(count) + ")</span>";
    body_ += "</" + tag + ">\n";
}

void Page::AddParagraph(std::string_view text, std::string_view cssClass) {
    body_ += cssClass.empty() ? "<p>" : "<p class=\"" + EscapeAttribute(cssClass) + "\">";
    body_ += EscapeText(text) + "</p>\n";
}

void Page::AddMarkup(std::string markup) { body_ += markup; }

void Page::AddFacts(const std::vector<Fact>& facts) { body_ += FactsHtml(facts); }

void Page::AddTable(const Table& table) {
    body_ += "<div class=\"table-box\">\n" + TableHtml(table) + "</div>\n";
    // Once set, this stays set: a later table without sorting must not take the script from an
    // earlier one.
    sortable_ = sortable_ || (table.sortable && !table.rows.empty());
}

void Page::AddChart(const Chart& chart) {
    // Counted first, so the ids run chart-1, chart-2 and so on, different for each chart of the
    // page.
    ++charts_;
    body_ += ChartHtml(chart, "chart-" + std::to_string(charts_));
}

void Page::AddFooterLine(std::string line) { footer_.push_back(std::move(line)); }

std::string Page::Render() const {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<title>" + EscapeText(title_) + "</title>\n";
    if (charts_ > 0) {
        // The licence as Chart.js's file carries it; the script at the end carries it too.
        std::string licence(ChartJsLicenseHeader());
        // The search goes on at the same place, not past the replacement: "---" first becomes "-
        // --", and the pair that remains is found next, giving "- - -".
        for (std::size_t at = licence.find("--"); at != std::string::npos; at = licence.find("--", at))
            licence.replace(at, 2, "- -");  // "--" would end an HTML comment early
        out += "<!-- The charts are drawn by Chart.js, inside this page:\n" + licence + "\n-->\n";
    }
    out += "<style>\n" + std::string(kPageStyle) + "</style>\n</head>\n<body>\n";
    out += wide_ ? "<main class=\"wide\">\n" : "<main>\n";
    out += body_;
    if (!footer_.empty() || charts_ > 0) {
        out += "<footer>\n";
        for (const std::string& line : footer_) out += "<p>" + EscapeText(line) + "</p>\n";
        if (charts_ > 0) {
            std::string credit = "Charts drawn by ";
            const std::vector<std::string> lines = LicenseCommentLines(ChartJsLicenseHeader());
            for (std::size_t i = 0; i < lines.size(); ++i) credit += (i > 0 ? " \u00b7 " : "") + lines[i];
            out += "<p>" + EscapeText(credit) + "</p>\n";
        }
        out += "</footer>\n";
    }
    out += "</main>\n";
    // Scripts run in document order: Chart.js has to define Chart before the start script uses it,
    // and both stand after the body so that the canvases exist.
    if (charts_ > 0) {
        out += "<script>\n" + EscapeScript(ChartJsScript()) + "\n</script>\n";
        out += "<script>\n" + std::string(kChartStartScript) + "</script>\n";
    }
    if (sortable_) out += "<script>\n" + std::string(kTableSortScript) + "</script>\n";
    return out + "</body>\n</html>\n";
}

}  // namespace html
