/*
 * Checks the way from a chart description to markup and back. BarChart builds the sample,
 * html::ChartHtml writes it as a figure whose configuration sits in a JSON script, and
 * page_parts::ChartConfigs parses that script again for comparison with html::DrawnConfig. Hostile
 * and badly encoded labels take the same way, to show that they come back as plain text.
 */
#include "tools/html/chart.h"

#include "tests/html/page_parts.h"

#include <gtest/gtest.h>

namespace {
// The label is the caller's, so that one sample serves both the plain tests and the table of
// awkward texts; the angle brackets in the title are there for the figcaption check.
html::Chart BarChart(const std::string& label) {
    html::Chart chart;
    chart.title = "QSOs <per> hour";
    chart.heightPx = 250;
    chart.config["type"] = "bar";
    chart.config["data"]["labels"] = {"13:00", "14:00"};
    chart.config["data"]["datasets"] = {{{"label", label}, {"data", {3, 5}}, {"backgroundColor", "#0072b2"}}};
    chart.config["options"]["animation"] = true;  // the page's own options win
    return chart;
}

TEST(Chart, ConfigurationDrawnWithoutAnimationAtTheFiguresSize) {
    const nlohmann::json drawn = html::DrawnConfig(BarChart("20M").config);
    EXPECT_EQ(drawn["options"]["animation"], false);
    // The sample sets neither this option nor maintainAspectRatio, so these two checks show
    // options being added, where the one on animation shows a given value being overridden.
    EXPECT_EQ(drawn["options"]["responsive"], true);
    EXPECT_EQ(drawn["options"]["maintainAspectRatio"], false);
    EXPECT_EQ(drawn["data"]["datasets"][0]["backgroundColor"], "#0072b2");  // the rest as given
}

TEST(Chart, CanvasNamesItsConfiguration) {
    const std::string markup = html::ChartHtml(BarChart("20M"), "chart-2");
    EXPECT_NE(markup.find("<canvas id=\"chart-2\" data-chart-config=\"chart-2-config\""), std::string::npos) << markup;
    EXPECT_NE(markup.find("<script type=\"application/json\" id=\"chart-2-config\">"), std::string::npos) << markup;
    EXPECT_NE(markup.find("<figcaption>QSOs &lt;per&gt; hour</figcaption>"), std::string::npos) << markup;
    EXPECT_NE(markup.find("style=\"height:250px\""), std::string::npos) << markup;
    const std::vector<nlohmann::json> configs = page_parts::ChartConfigs(markup);
    // Has to stop the test on failure, since configs[0] below would read past the end of an empty
    // vector.
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0], html::DrawnConfig(BarChart("20M").config));
}

// Text from a log inside the configuration: it cannot end the script, and bytes that are no
// UTF-8 are replaced rather than thrown over.
TEST(Chart, TextInTheConfigurationStaysData) {
    const struct {
        const char* label;
        const char* parsedBack;
    } cases[] = {
        {"</script><script>alert(1)</script>", "</script><script>alert(1)</script>"},
        {"<!-- a & b -->", "<!-- a & b -->"},
        {"JOS\xc3\x89", "JOS\xc3\x89"},
        {"JOS\xc9", "JOS\xef\xbf\xbd"},  // Latin-1 É, replaced by U+FFFD
    };
    for (const auto& c : cases) {
        const std::string markup = html::ChartHtml(BarChart(c.label), "chart-1");
        const std::string script = page_parts::Between(markup, "id=\"chart-1-config\">", "</script>");
        // The piece ends at the first closing script tag, so a label written raw would either cut
        // it short or leave a '<' in it. The parse below then shows that the escaped form still
        // means the same text.
        EXPECT_EQ(script.find('<'), std::string::npos) << script;
        const std::vector<nlohmann::json> configs = page_parts::ChartConfigs(markup);
        ASSERT_EQ(configs.size(), 1u) << markup;
        EXPECT_EQ(configs[0]["data"]["datasets"][0]["label"], c.parsedBack) << markup;
    }
}

TEST(Chart, TitledAxis) {
    const nlohmann::json axis = html::TitledAxis("QSOs");
    EXPECT_EQ(axis, nlohmann::json::parse(R"({"title": {"display": true, "text": "QSOs"}})"));
}
}  // namespace
