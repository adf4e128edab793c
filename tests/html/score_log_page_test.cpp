#include "tools/html/score_log_page.h"

#include "tests/html/page_parts.h"
#include "tools/html/palette.h"
#include "tools/html/table_sort_script.h"

#include <gtest/gtest.h>

namespace {
using page_parts::Between;
using page_parts::ChartConfigs;
using page_parts::Count;

// Three bands, the second without QSOs, and the out-of-band row; five QSOs counted over two
// hours, and two dupes.
html::ScoreLogPage SmallLog() {
    html::ScoreLogPage page;
    page.contestName = "Dravik Torvane";
    page.logPath = "logs/k9tor.log";
    page.station = "K9TOR";
    page.operatorName = "Pat Vollmer";
    page.category = "SINGLE-OP ALL LOW MIXED";
    // The four points times the three multipliers of the band rows, and also the last running
    // score in page.qsos.
    page.score = 12;
    page.multiplierTitle = "Mul";
    // The last number is the dupes, which are included in the first: 160M has four QSOs, of which
    // three are in page.qsos and one is a dupe.
    page.bands = {
        {"160M", 4, 3, 2, true, 1}, {"80M", 0, 0, 0, true}, {"40M", 2, 1, 1, true, 1}, {"out-of-band", 1, 0, 0, false}};
    page.warnings = {{17, "7350 kHz is on <no> band"}};
    page.dupes = {{21, "W1AW", "160M", 16}, {30, "N1X", "40M", 0}};
    page.fillInDifferences = {{25, "VE4AIG", "ZOE", "PE", "ZOE", "NB"}};
    // Minute, row in page.bands, running score and running multipliers. The QSO at minute 70 is
    // out of band, so it repeats the totals of minute 20.
    page.qsos = {{0, 0, 1, 1}, {20, 0, 4, 2}, {70, 3, 4, 2}, {75, 2, 9, 3}, {119, 0, 12, 3}};
    page.contestStart = "2026-12-16 13:00 UTC";
    page.startMinuteOfDay = 13 * 60;
    page.contestMinutes = 120;
    page.generator = "score-log test";
    return page;
}

// Against the score of 12, a claim of 1012 is 1,000 too high and one of 2 is 10 too low. Without a
// readable claim there is no Claim box, which is why those expected pieces run on to the closing
// dl tag.
TEST(ScoreLogPage, ClaimAgainstScore) {
    const struct {
        bool hasClaim;
        long long claimed;
        bool agrees;
        const char* unreadable;  // nullptr: the claim is read, or there is none
        const char* facts;       // the claimed score's and the claim's boxes
    } cases[] = {
        {true, 12, true, nullptr,
         "<div class=\"good\"><dt>Claimed score</dt><dd>12</dd></div>\n"
         "<div class=\"good\"><dt>Claim</dt><dd>Agrees</dd></div>"},
        {true, 1012, false, nullptr,
         "<div class=\"bad\"><dt>Claimed score</dt><dd>1,012</dd></div>\n"
         "<div class=\"bad\"><dt>Claim</dt><dd>1,000 too high</dd></div>"},
        {true, 2, false, nullptr,
         "<div class=\"bad\"><dt>Claimed score</dt><dd>2</dd></div>\n"
         "<div class=\"bad\"><dt>Claim</dt><dd>10 too low</dd></div>"},
        {false, 0, false, nullptr, "<div><dt>Claimed score</dt><dd>none in the log</dd></div>\n</dl>"},
        {false, 0, false, "lots<",
         "<div class=\"bad\"><dt>Claimed score</dt><dd>\u201clots&lt;\u201d, not a whole number</dd></div>\n</dl>"},
        {false, 0, false, "",
         "<div class=\"bad\"><dt>Claimed score</dt><dd>\u201c\u201d, not a whole number</dd></div>\n</dl>"},
    };
    for (const auto& c : cases) {
        html::ScoreLogPage page = SmallLog();
        page.hasClaimedScore = c.hasClaim;
        page.claimedScore = c.claimed;
        page.claimAgrees = c.agrees;
        // The flag follows the pointer, not the text. The text is copied only when there is one,
        // since a std::string must not be assigned from a null pointer.
        page.hasUnreadableClaim = c.unreadable != nullptr;
        if (c.unreadable) page.unreadableClaim = c.unreadable;
        const std::string markup = html::ScoreLogPageHtml(page);
        EXPECT_NE(markup.find(c.facts), std::string::npos) << c.facts << "\nin\n" << Between(markup, "<dl", "</dl>");
        EXPECT_NE(markup.find("<div><dt>Score</dt><dd>12</dd></div>"), std::string::npos);
        EXPECT_NE(markup.find("<div><dt>Station</dt><dd>K9TOR</dd></div>"), std::string::npos);
        EXPECT_NE(markup.find("<div><dt>QSOs</dt><dd>7</dd></div>"), std::string::npos);  // the dupes too
    }
}

TEST(ScoreLogPage, BandTableWithTotals) {
    const std::string markup = html::ScoreLogPageHtml(SmallLog());
    EXPECT_NE(markup.find(">Mul</th>"), std::string::npos);  // the module's column title
    EXPECT_NE(markup.find("<th scope=\"col\" class=\"num\">QSOs</th><th scope=\"col\" class=\"num\">Dupes</th>"),
              std::string::npos);
    // The cells run QSOs, dupes, points, multipliers, while the rows of SmallLog give the dupes
    // last. A number stands twice, as the text shown and as the value to sort by.
    EXPECT_NE(markup.find("<tr><td>160M</td><td class=\"num\" data-value=\"4\">4</td><td class=\"num\" "
                          "data-value=\"1\">1</td><td class=\"num\" data-value=\"3\">3</td><td class=\"num\" "
                          "data-value=\"2\">2</td></tr>"),
              std::string::npos);
    EXPECT_NE(markup.find("<tr><td>out-of-band</td><td class=\"num\" data-value=\"1\">1</td><td class=\"num\" "
                          "data-value=\"0\">0</td><td class=\"num\" data-value=\"0\">0</td><td class=\"num\" "
                          "data-value=\"0\">0</td></tr>"),
              std::string::npos);
    // Sums over the four rows: 4 + 0 + 2 + 1 QSOs, 1 + 1 dupes, 3 + 1 points and 2 + 1
    // multipliers.
    EXPECT_NE(markup.find("<tfoot>\n<tr><td>Total</td><td class=\"num\" data-value=\"7\">7</td><td class=\"num\" "
                          "data-value=\"2\">2</td><td class=\"num\" data-value=\"4\">4</td><td class=\"num\" "
                          "data-value=\"3\">3</td></tr>"),
              std::string::npos);
}

// A single-band entry's QSOs on other bands: a column of the band table and a section of their own,
// with the note why they are not counted; neither for an entry without any.
TEST(ScoreLogPage, OtherBandOnlyWhenThereAreAny) {
    const std::string without = html::ScoreLogPageHtml(SmallLog());
    EXPECT_EQ(Count(without, "Other band"), 0u);
    html::ScoreLogPage page = SmallLog();
    page.bands[1].otherBand = 2;
    page.bands[3].otherBand = 1;
    page.otherBand = {{8, "W2XYZ", "80M"}, {9, "K1A", "80M"}, {12, "W4R", "out-of-band"}};
    page.otherBandNote = "The entry is 160M: not counted.";
    const std::string markup = html::ScoreLogPageHtml(page);
    EXPECT_NE(markup.find("<th scope=\"col\" class=\"num\">Mul</th><th scope=\"col\" class=\"num\">Other band</th>"),
              std::string::npos);
    EXPECT_NE(markup.find("<tr><td>80M</td><td class=\"num\" data-value=\"0\">0</td><td class=\"num\" "
                          "data-value=\"0\">0</td><td class=\"num\" data-value=\"0\">0</td><td class=\"num\" "
                          "data-value=\"0\">0</td><td class=\"num\" data-value=\"2\">2</td></tr>"),
              std::string::npos);
    const std::string footer = Between(markup, "<tfoot>", "</tfoot>");
    EXPECT_NE(footer.find("data-value=\"3\">3</td><td class=\"num\" data-value=\"3\">3</td></tr>"), std::string::npos)
        << footer;
    const std::string section = Between(markup, "<h2>Other band <span class=\"count\">(3)</span></h2>", "<h2>");
    EXPECT_NE(section.find("<p>The entry is 160M: not counted.</p>"), std::string::npos) << section;
    EXPECT_NE(section.find("<tr><td class=\"num\" data-value=\"12\">12</td><td>W4R</td><td>out-of-band</td></tr>"),
              std::string::npos)
        << section;
}

TEST(ScoreLogPage, BandNoteUnderTheBandTable) {
    html::ScoreLogPage page = SmallLog();
    page.bandNote = "Mul: the multipliers first worked on the band & no other.";
    const std::string markup = html::ScoreLogPageHtml(page);
    // Searching only between the end of the table and the next heading pins the place of the note
    // as well as its text.
    EXPECT_NE(Between(markup, "</table>", "<h2>Over the contest")
                  .find("<p>Mul: the multipliers first worked on the band &amp; no other.</p>"),
              std::string::npos)
        << Between(markup, "<h2>Bands", "<h2>Over the contest");
    page.bandNote.clear();
    EXPECT_EQ(Count(html::ScoreLogPageHtml(page), "<p>Mul:"), 0u);
}

TEST(ScoreLogPage, ListsWithTheirCounts) {
    const std::string markup = html::ScoreLogPageHtml(SmallLog());
    EXPECT_NE(markup.find("<h2>Warnings <span class=\"count\">(1)</span></h2>"), std::string::npos);
    EXPECT_NE(markup.find("<h2>Dupes <span class=\"count\">(2)</span></h2>"), std::string::npos);
    EXPECT_NE(markup.find("<h2>Fill-in differences <span class=\"count\">(1)</span></h2>"), std::string::npos);
    EXPECT_NE(markup.find("<td>7350 kHz is on &lt;no&gt; band</td>"), std::string::npos);
    // The line a dupe repeats, when known.
    EXPECT_NE(markup.find("<tr><td class=\"num\" data-value=\"21\">21</td><td>W1AW</td><td>160M</td><td class=\"num\" "
                          "data-value=\"16\">16</td></tr>"),
              std::string::npos);
    // A repeated line of 0 stands for unknown and leaves both the text and the sort value blank.
    EXPECT_NE(markup.find("<tr><td class=\"num\" data-value=\"30\">30</td><td>N1X</td><td>40M</td><td class=\"num\" "
                          "data-value=\"\"></td></tr>"),
              std::string::npos);
    // Of the fill-in, the number differs and is marked; the name agrees and is not.
    EXPECT_NE(markup.find("<td>VE4AIG</td><td>ZOE</td><td><mark>PE</mark></td><td>ZOE</td><td><mark>NB</mark></td>"),
              std::string::npos);
    // One for each list. The band table is not among them: with the lists emptied, the next test
    // finds none.
    EXPECT_EQ(Count(markup, "<table class=\"report sortable\">"), 3u);
}

TEST(ScoreLogPage, EmptyListsSayNone) {
    html::ScoreLogPage page = SmallLog();
    page.warnings.clear();
    page.dupes.clear();
    page.fillInDifferences.clear();
    const std::string markup = html::ScoreLogPageHtml(page);
    EXPECT_EQ(Count(markup, "<p class=\"empty\">None.</p>"), 3u);
    EXPECT_EQ(Count(markup, "<table class=\"report sortable\">"), 0u);
    EXPECT_EQ(Count(markup, html::kTableSortScript), 0u);
}

TEST(ScoreLogPage, QsosPerHourStackedByBand) {
    const std::vector<nlohmann::json> charts = ChartConfigs(html::ScoreLogPageHtml(SmallLog()));
    // The charts come in a fixed order: QSOs per hour, running totals, rate. The assertion ends
    // the test before an index could run past the end.
    ASSERT_EQ(charts.size(), 3u);
    const nlohmann::json& bars = charts[0];
    EXPECT_EQ(bars["type"], "bar");
    EXPECT_EQ(bars["data"]["labels"], nlohmann::json({"13:00", "14:00"}));
    EXPECT_EQ(bars["options"]["scales"]["x"]["stacked"], true);
    EXPECT_EQ(bars["options"]["scales"]["y"]["stacked"], true);
    // 80M had no QSO and is left out; the out-of-band row is grey; each band its own colour.
    const nlohmann::json& datasets = bars["data"]["datasets"];
    ASSERT_EQ(datasets.size(), 3u) << datasets;
    // Minutes 0 and 20 fall in the first hour and 119 in the second, which gives 160M its 2 and 1.
    // 40M takes colour 2, its row in page.bands, not 1, its place among the datasets, so a band
    // left out does not shift the others' colours.
    const struct {
        const char* label;
        std::vector<long> perHour;
        std::string colour;
    } expected[] = {{"160M", {2, 1}, html::SeriesColour(0)},
                    {"40M", {0, 1}, html::SeriesColour(2)},
                    {"out-of-band", {0, 1}, html::kNeutralColour}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(datasets[i]["label"], expected[i].label);
        EXPECT_EQ(datasets[i]["data"], nlohmann::json(expected[i].perHour)) << expected[i].label;
        EXPECT_EQ(datasets[i]["backgroundColor"], expected[i].colour) << expected[i].label;
    }
}

TEST(ScoreLogPage, RunningScoreAndMultipliersOnTwoAxes) {
    const std::vector<nlohmann::json> charts = ChartConfigs(html::ScoreLogPageHtml(SmallLog()));
    ASSERT_EQ(charts.size(), 3u);
    const nlohmann::json& totals = charts[1];
    EXPECT_EQ(totals["type"], "line");
    const nlohmann::json& score = totals["data"]["datasets"][0];
    const nlohmann::json& multipliers = totals["data"]["datasets"][1];
    EXPECT_EQ(score["yAxisID"], "y");
    EXPECT_EQ(multipliers["yAxisID"], "y1");
    EXPECT_EQ(totals["options"]["scales"]["y1"]["position"], "right");
    // The axis is in hours from the start, with points rounded to three decimals: minute 20 is
    // 0.333, 70 is 1.167 and the end, minute 120, is 2. The out-of-band QSO at minute 70 still
    // gets a point, its score unchanged at 4.
    EXPECT_EQ(totals["options"]["scales"]["x"]["max"], 2);
    // From 0 at the start, a step after each minute with QSOs, held to the end of the axis.
    EXPECT_EQ(score["data"], nlohmann::json::parse(R"([{"x":0,"y":1},{"x":0.333,"y":4},{"x":1.167,"y":4},
        {"x":1.25,"y":9},{"x":1.983,"y":12},{"x":2,"y":12}])"));
    EXPECT_EQ(multipliers["data"].back(), nlohmann::json::parse(R"({"x":2,"y":3})"));
    EXPECT_NE(score["borderColor"], multipliers["borderColor"]);
}

TEST(ScoreLogPage, RateOfTheLastHour) {
    const std::vector<nlohmann::json> charts = ChartConfigs(html::ScoreLogPageHtml(SmallLog()));
    ASSERT_EQ(charts.size(), 3u);
    // Points stand where a QSO enters the 60-minute window and where one leaves it. Minute 60
    // loses the QSO of minute 0 and drops to 1; minute 80 loses that of minute 20 and drops to 2.
    // At the end, minutes 61 to 120 hold those of 70, 75 and 119.
    const nlohmann::json& rate = charts[2]["data"]["datasets"][0];
    // QSOs at minutes 0, 20, 70, 75, 119: at minute 75 those of 16 to 75 are three.
    EXPECT_EQ(rate["data"], nlohmann::json::parse(R"([{"x":0,"y":1},{"x":0.333,"y":2},{"x":1,"y":1},
        {"x":1.167,"y":2},{"x":1.25,"y":3},{"x":1.333,"y":2},{"x":1.983,"y":3},{"x":2,"y":3}])"));
}

TEST(ScoreLogPage, EveryChartDrawnInColoursOfItsOwn) {
    for (const nlohmann::json& chart : ChartConfigs(html::ScoreLogPageHtml(SmallLog()))) {
        // With animation off, Chart.js draws the finished chart at once, with no half-drawn state.
        EXPECT_EQ(chart["options"]["animation"], false);
        for (const nlohmann::json& dataset : chart["data"]["datasets"]) {
            EXPECT_TRUE(dataset.contains("borderColor")) << dataset["label"];
            EXPECT_TRUE(dataset.contains("backgroundColor")) << dataset["label"];
        }
    }
}

TEST(ScoreLogPage, NoChartsWithoutQsos) {
    html::ScoreLogPage page = SmallLog();
    // The band rows keep their seven QSOs, so the empty page.qsos alone must be enough to drop the
    // charts.
    page.qsos.clear();
    const std::string markup = html::ScoreLogPageHtml(page);
    EXPECT_TRUE(ChartConfigs(markup).empty());
    EXPECT_EQ(markup.find("<canvas"), std::string::npos);
    // The charting library's own text must be gone too, not just the canvases.
    EXPECT_EQ(markup.find("Chart.js v"), std::string::npos);
    EXPECT_NE(markup.find("No QSO was counted"), std::string::npos);
}

// The heading joins station and operator with a middle dot; the title and the lead both name the
// contest, one with the station and the other with the log's path.
TEST(ScoreLogPage, TitleAndLead) {
    const std::string markup = html::ScoreLogPageHtml(SmallLog());
    EXPECT_NE(markup.find("<title>Dravik Torvane score of K9TOR</title>"), std::string::npos);
    EXPECT_NE(markup.find("<h1>K9TOR \u00b7 Pat Vollmer</h1>"), std::string::npos);
    EXPECT_NE(markup.find("<p class=\"lead\">Dravik Torvane score of logs/k9tor.log</p>"), std::string::npos);
    EXPECT_NE(markup.find("<p>score-log test</p>"), std::string::npos);
}
}  // namespace
