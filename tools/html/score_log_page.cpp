#include "tools/html/score_log_page.h"

#include "tools/html/number_format.h"
#include "tools/html/page.h"
#include "tools/html/palette.h"
#include "tools/html/time_axis.h"

namespace html {
namespace {
// The title and description in RateChart say 60 minutes in words, and its axis says QSOs per hour:
// they hold for a window of 60 and must change with it.
constexpr int kRateWindowMinutes = 60;
constexpr const char* kScoreColour = "#0072b2";
constexpr const char* kMultiplierColour = "#d55e00";
constexpr const char* kRateColour = "#009e73";

// The colour goes by the band's row in the table, so leaving a band out of a chart does not shift
// the colours of the others. `band` must be a valid row: it is not checked.
std::string BandColour(const std::vector<BandRow>& bands, std::size_t band) {
    return bands[band].contestBand ? SeriesColour(band) : kNeutralColour;
}

Cell LineCell(int line) { return NumberTextCell(std::to_string(line), line); }

std::vector<Fact> Facts(const ScoreLogPage& page) {
    long qsos = 0;
    for (const BandRow& band : page.bands) qsos += band.qsos;
    std::vector<Fact> facts{{"Station", page.station},
                            {"Category", page.category.empty() ? "not given" : page.category},
                            {"QSOs", GroupedNumber(qsos)},
                            {"Score", GroupedNumber(page.score)}};
    // A claim that was read wins over an unreadable one; the unreadable text is shown only when
    // there is no number to compare.
    if (!page.hasClaimedScore && page.hasUnreadableClaim) {
        facts.push_back({"Claimed score", "\u201c" + page.unreadableClaim + "\u201d, not a whole number", Tone::kBad});
    } else if (!page.hasClaimedScore) {
        facts.push_back({"Claimed score", "none in the log"});
    } else {
        const Tone tone = page.claimAgrees ? Tone::kGood : Tone::kBad;
        facts.push_back({"Claimed score", GroupedNumber(page.claimedScore), tone});
        const long long off = page.claimedScore - page.score;
        std::string verdict = "Agrees";
        // claimAgrees decides, not the difference, which only words the disagreement: a claim of
        // 1200 against a score of 1000 reads "200 too high", 900 reads "100 too low". If the two
        // are equal and claimAgrees is still false, the verdict has no number.
        if (!page.claimAgrees) {
            verdict = off > 0   ? GroupedNumber(off) + " too high"
                      : off < 0 ? GroupedNumber(-off) + " too low"
                                : "Does not agree";
        }
        facts.push_back({"Claim", verdict, tone});
    }
    return facts;
}

// The other-band column only for an entry that has such QSOs.
Table BandTable(const ScoreLogPage& page) {
    Table table;
    table.columns = {{"Band"},
                     {"QSOs", ColumnKind::kNumber},
                     {"Dupes", ColumnKind::kNumber},
                     {"Points", ColumnKind::kNumber},
                     {page.multiplierTitle, ColumnKind::kNumber}};
    const bool otherBand = !page.otherBand.empty();
    if (otherBand) table.columns.push_back({"Other band", ColumnKind::kNumber});
    BandRow total;
    for (const BandRow& band : page.bands) {
        table.rows.push_back({TextCell(band.band), NumberCell(band.qsos), NumberCell(band.dupes),
                              NumberCell(band.points), NumberCell(band.multipliers)});
        if (otherBand) table.rows.back().push_back(NumberCell(band.otherBand));
        total.qsos += band.qsos;
        total.dupes += band.dupes;
        total.points += band.points;
        total.multipliers += band.multipliers;
        total.otherBand += band.otherBand;
    }
    table.footer.push_back({TextCell("Total"), NumberCell(total.qsos), NumberCell(total.dupes),
                            NumberCell(total.points), NumberCell(total.multipliers)});
    if (otherBand) table.footer.back().push_back(NumberCell(total.otherBand));
    table.emptyText = "The module gave no bands.";
    return table;
}

Chart QsosPerHourChart(const ScoreLogPage& page, int hours) {
    // One list of counts for each row of the band table and one count for each hour, so the index
    // of a label is also the index of its count.
    const std::vector<std::vector<long>> counts = QsosPerHour(page.qsos, page.bands.size(), hours);
    nlohmann::json labels = nlohmann::json::array();
    for (int hour = 0; hour < hours; ++hour) labels.push_back(HourLabel(hour, page.startMinuteOfDay));
    nlohmann::json datasets = nlohmann::json::array();
    for (std::size_t band = 0; band < counts.size(); ++band) {
        long total = 0;
        for (long count : counts[band]) total += count;
        if (total == 0) continue;  // a band without QSOs only crowds the legend
        const std::string colour = BandColour(page.bands, band);
        datasets.push_back({{"label", page.bands[band].band},
                            {"data", counts[band]},
                            {"backgroundColor", colour},
                            {"borderColor", colour},
                            {"borderWidth", 0}});
    }
    Chart chart;
    chart.title = "QSOs per hour, by band";
    chart.description = "A bar for each hour of the contest, its QSOs stacked by band.";
    chart.config["type"] = "bar";
    chart.config["data"] = {{"labels", labels}, {"datasets", datasets}};
    nlohmann::json& options = chart.config["options"];
    // Minute 0 is a start at midnight UTC and a real clock time, so only a negative value means
    // none.
    options["scales"]["x"] = TitledAxis(page.startMinuteOfDay >= 0 ? "hour (UTC)" : "hour of the contest");
    // Both axes have to be stacked: x puts the bands' bars in one place, y adds their heights.
    options["scales"]["x"]["stacked"] = true;
    options["scales"]["x"]["grid"]["display"] = false;
    options["scales"]["y"] = TitledAxis("QSOs");
    options["scales"]["y"]["stacked"] = true;
    options["scales"]["y"]["beginAtZero"] = true;
    options["scales"]["y"]["ticks"]["precision"] = 0;
    options["plugins"]["legend"]["position"] = "bottom";
    options["plugins"]["tooltip"] = {{"mode", "index"}, {"intersect", false}};
    return chart;
}

// Each point carries its own x, since steps fall at uneven minutes and a shared list of labels
// would space them evenly.
nlohmann::json StepPoints(const std::vector<Step>& steps) {
    nlohmann::json points = nlohmann::json::array();
    for (const Step& step : steps) points.push_back({{"x", HoursOf(step.minute)}, {"y", step.value}});
    return points;
}

// No dots on the points: a long log can give a step for each minute, and they would hide the line.
// A caller may replace the background, as RateChart does.
nlohmann::json StepLine(const std::string& label, const std::vector<Step>& steps, const std::string& colour) {
    return {{"label", label},   {"data", StepPoints(steps)}, {"borderColor", colour}, {"backgroundColor", colour},
            {"borderWidth", 2}, {"pointRadius", 0},          {"stepped", "after"}};
}

// Steps drawn to the end of the axis: the last value holds until the contest ends.
std::vector<Step> ToEnd(std::vector<Step> steps, int hours) {
    // For 48 hours the end is minute 2880: a last step of 5000 at minute 2700 adds {2880, 5000}. A
    // step already at the end needs no second one, and an empty list stays empty, as it has no
    // last value.
    if (!steps.empty() && steps.back().minute < hours * 60) steps.push_back({hours * 60, steps.back().value});
    return steps;
}

Chart RunningTotalsChart(const ScoreLogPage& page, int hours) {
    nlohmann::json score = StepLine("Score", ToEnd(ScoreSteps(page.qsos, hours * 60), hours), kScoreColour);
    // Names the scale this line is drawn against: it must match a key under options.scales below.
    // The two totals can differ widely in size, so each has its own axis.
    score["yAxisID"] = "y";
    nlohmann::json multipliers =
        StepLine("Multipliers", ToEnd(MultiplierSteps(page.qsos, hours * 60), hours), kMultiplierColour);
    multipliers["yAxisID"] = "y1";
    Chart chart;
    chart.title = "Running score and multipliers";
    chart.description = "The score (left axis) and the multiplier count (right axis) after each QSO.";
    chart.config["type"] = "line";
    chart.config["data"]["datasets"] = {score, multipliers};
    nlohmann::json& options = chart.config["options"];
    options["scales"]["x"] = HoursAxis(hours, page.contestStart);
    options["scales"]["y"] = TitledAxis("score");
    options["scales"]["y"]["position"] = "left";
    options["scales"]["y"]["beginAtZero"] = true;
    options["scales"]["y"]["title"]["color"] = kScoreColour;
    options["scales"]["y1"] = TitledAxis("multipliers");
    options["scales"]["y1"]["position"] = "right";
    options["scales"]["y1"]["beginAtZero"] = true;
    options["scales"]["y1"]["title"]["color"] = kMultiplierColour;
    options["scales"]["y1"]["grid"]["drawOnChartArea"] = false;  // one grid, the score's
    // Picks the nearest point along x alone, wherever the pointer is in height; with no dots drawn
    // there is nothing to hit.
    options["interaction"] = {{"mode", "nearest"}, {"axis", "x"}, {"intersect", false}};
    options["plugins"]["legend"]["position"] = "bottom";
    return chart;
}

Chart RateChart(const ScoreLogPage& page, int hours) {
    // ToEnd is not needed here: RateSteps gives a step at the last minute itself.
    nlohmann::json rate =
        StepLine("QSOs in the last 60 minutes", RateSteps(page.qsos, hours * 60, kRateWindowMinutes), kRateColour);
    rate["fill"] = "origin";
    // "#009e73" becomes "#009e7333": 33 in hex is 51 of 255, an opacity of 0.2. Set after
    // StepLine, which gave the background the full colour.
    rate["backgroundColor"] = std::string(kRateColour) + "33";  // the line's colour, faint
    Chart chart;
    chart.title = "Rate: QSOs in the last 60 minutes";
    chart.description = "At each minute of the contest, the QSOs of the 60 minutes up to it.";
    chart.config["type"] = "line";
    chart.config["data"]["datasets"] = {rate};
    nlohmann::json& options = chart.config["options"];
    options["scales"]["x"] = HoursAxis(hours, page.contestStart);
    options["scales"]["y"] = TitledAxis("QSOs per hour");
    options["scales"]["y"]["beginAtZero"] = true;
    options["scales"]["y"]["ticks"]["precision"] = 0;
    options["interaction"] = {{"mode", "nearest"}, {"axis", "x"}, {"intersect", false}};
    options["plugins"]["legend"]["display"] = false;
    return chart;
}

// With everyRow left false, TableHtml cuts the list at kMaxTableRows; the heading on the page
// still gives the full count.
Table WarningTable(const ScoreLogPage& page) {
    Table table;
    table.sortable = true;
    table.columns = {{"Line", ColumnKind::kNumber}, {"Warning"}};
    for (const LogWarning& warning : page.warnings)
        table.rows.push_back({LineCell(warning.line), TextCell(warning.text)});
    return table;
}

Table DupeTable(const ScoreLogPage& page) {
    Table table;
    table.sortable = true;
    table.columns = {{"Line", ColumnKind::kNumber}, {"Call"}, {"Band"}, {"First worked at line", ColumnKind::kNumber}};
    // An unknown first line (0) is left blank: the cell has no value, so it sorts first and shows
    // no line that does not exist.
    for (const DupeRow& dupe : page.dupes)
        table.rows.push_back({LineCell(dupe.line), TextCell(dupe.call), TextCell(dupe.band),
                              dupe.firstLine > 0 ? LineCell(dupe.firstLine) : TextCell("")});
    return table;
}

Table OtherBandTable(const ScoreLogPage& page) {
    Table table;
    table.sortable = true;
    table.columns = {{"Line", ColumnKind::kNumber}, {"Call"}, {"Band"}};
    for (const OtherBandRow& row : page.otherBand)
        table.rows.push_back({LineCell(row.line), TextCell(row.call), TextCell(row.band)});
    return table;
}

Table FillInTable(const ScoreLogPage& page) {
    Table table;
    table.sortable = true;
    table.columns = {{"Line", ColumnKind::kNumber},
                     {"Call"},
                     {"Logged name"},
                     {"Logged number"},
                     {"Fill-in name"},
                     {"Fill-in number"}};
    for (const FillInRow& row : page.fillInDifferences) {
        // The texts are compared as they stand, so "012" and "12" differ. Name and number are
        // judged apart, and a difference marks both the logged and the filled-in cell: 12 against
        // 21 with equal names marks the two number cells and no others.
        const bool nameDiffers = row.loggedName != row.filledName;
        const bool numberDiffers = row.loggedNumber != row.filledNumber;
        table.rows.push_back({LineCell(row.line), TextCell(row.call), Marked(TextCell(row.loggedName), nameDiffers),
                              Marked(TextCell(row.loggedNumber), numberDiffers),
                              Marked(TextCell(row.filledName), nameDiffers),
                              Marked(TextCell(row.filledNumber), numberDiffers)});
    }
    return table;
}
}  // namespace

std::string ScoreLogPageHtml(const ScoreLogPage& page) {
    Page out(page.contestName + " score of " + page.station);
    out.AddHeading(1, page.station + (page.operatorName.empty() ? "" : " \u00b7 " + page.operatorName));
    std::string lead = page.contestName + " score";
    if (!page.logPath.empty()) lead += " of " + page.logPath;
    out.AddParagraph(lead, "lead");
    out.AddFacts(Facts(page));

    out.AddHeading(2, "Bands");
    out.AddTable(BandTable(page));
    if (!page.bandNote.empty()) out.AddParagraph(page.bandNote);

    out.AddHeading(2, "Over the contest");
    if (page.qsos.empty()) {
        out.AddParagraph("No QSO was counted, so there is nothing to chart.", "empty");
    } else {
        const int hours = HourCount(page.qsos, page.contestMinutes);
        out.AddChart(QsosPerHourChart(page, hours));
        out.AddChart(RunningTotalsChart(page, hours));
        out.AddChart(RateChart(page, hours));
        if (hours == kMaxTimelineHours)
            out.AddParagraph("The charts end " + std::to_string(kMaxTimelineHours / 24) +
                             " days after the first QSO's hour; a QSO logged later is in no chart.");
    }

    out.AddHeading(2, "Warnings", static_cast<long long>(page.warnings.size()));
    out.AddTable(WarningTable(page));
    out.AddHeading(2, "Dupes", static_cast<long long>(page.dupes.size()));
    out.AddTable(DupeTable(page));
    if (!page.otherBand.empty()) {
        out.AddHeading(2, "Other band", static_cast<long long>(page.otherBand.size()));
        if (!page.otherBandNote.empty()) out.AddParagraph(page.otherBandNote);
        out.AddTable(OtherBandTable(page));
    }
    out.AddHeading(2, "Fill-in differences", static_cast<long long>(page.fillInDifferences.size()));
    out.AddParagraph(
        "QSOs where the name or number that an earlier QSO with the call filled in differs from the log; what "
        "differs is marked.");
    out.AddTable(FillInTable(page));

    if (!page.generator.empty()) out.AddFooterLine(page.generator);
    return out.Render();
}

}  // namespace html
