/*
 * Writes a chart as a figure with an empty canvas and, next to it, the configuration as JSON in a
 * script element that the browser does not run. The canvas names that element in
 * data-chart-config; the start script follows the name, parses the JSON and creates the chart.
 */
#include "tools/html/chart.h"

#include "tools/html/html_escape.h"

namespace html {

const char kChartStartScript[] = R"js((function () {
  "use strict";
  document.querySelectorAll("canvas[data-chart-config]").forEach(function (canvas) {
    var config = JSON.parse(document.getElementById(canvas.getAttribute("data-chart-config")).textContent);
    new Chart(canvas, config);
  });
})();
)js";

nlohmann::json DrawnConfig(const nlohmann::json& config) {
    // A copy, so the caller's chart stays as it was. A missing "options" is created by operator[],
    // and a caller's own values for these three options are overwritten.
    nlohmann::json drawn = config;
    nlohmann::json& options = drawn["options"];
    options["animation"] = false;
    options["responsive"] = true;
    options["maintainAspectRatio"] = false;
    return drawn;
}

std::string ChartHtml(const Chart& chart, const std::string& id) {
    // Text from a log that is no valid UTF-8 is replaced, not thrown over.
    const std::string json = DrawnConfig(chart.config).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out = "<figure class=\"chart\">\n";
    if (!chart.title.empty()) out += "<figcaption>" + EscapeText(chart.title) + "</figcaption>\n";
    // With maintainAspectRatio off, Chart.js takes the height from the canvas's container, so the
    // box has to carry it.
    out += "<div class=\"chart-box\" style=\"height:" + std::to_string(chart.heightPx) + "px\">";
    out += "<canvas id=\"" + EscapeAttribute(id) + "\" data-chart-config=\"" + EscapeAttribute(id) + "-config\"";
    out += " role=\"img\" aria-label=\"" +
           EscapeAttribute(chart.description.empty() ? chart.title : chart.description) + "\"></canvas></div>\n";
    out += "<script type=\"application/json\" id=\"" + EscapeAttribute(id) + "-config\">" + EscapeJsonForScript(json) +
           "</script>\n";
    return out + "</figure>\n";
}

nlohmann::json TitledAxis(const std::string& title) {
    nlohmann::json axis;
    axis["title"]["display"] = true;
    axis["title"]["text"] = title;
    return axis;
}

}  // namespace html
