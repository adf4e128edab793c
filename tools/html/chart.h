// A chart of a report: a titled canvas that Chart.js draws in the browser from a configuration
// written into the page as JSON (type, data, options; see Chart.js's own documentation).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace html {

struct Chart {
    std::string title;        // the figure's caption
    std::string description;  // what the chart shows, for a reader who cannot see it
    nlohmann::json config;    // Chart.js's configuration
    int heightPx = 320;
};

// The configuration a page draws: `config` with the options every report chart has. No
// animation, so a screenshot or a print shows the finished chart; the canvas fills the figure's
// width at its given height.
nlohmann::json DrawnConfig(const nlohmann::json& config);

// The figure with its canvas and its configuration; `id` is unique within the page. Chart.js and
// the page's chart start script (kChartStartScript) draw it.
std::string ChartHtml(const Chart& chart, const std::string& id);

// Draws every canvas that ChartHtml wrote; it runs after Chart.js.
extern const char kChartStartScript[];

// An axis with a title: {"title": {"display": true, "text": title}}.
nlohmann::json TitledAxis(const std::string& title);

}  // namespace html
