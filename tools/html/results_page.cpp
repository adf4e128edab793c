#include "tools/html/results_page.h"

#include "tools/html/html_escape.h"
#include "tools/html/number_format.h"
#include "tools/html/page.h"
#include "tools/html/palette.h"

#include <algorithm>

namespace html {
namespace {
long CountOf(const CheckedLog& log, std::size_t kind) {
    return kind < log.kindCounts.size() ? log.kindCounts[kind] : 0;
}

Cell RemovedCell(const CheckedLog& log) {
    return log.claimedScore > 0 ? PercentCell(RemovedShare(log), 1) : TextCell("\u2013");
}

// The entries from the highest checked score down; equal scores by call.
std::vector<const ResultEntry*> Ranked(const ResultsPage& page) {
    std::vector<const ResultEntry*> ranked;
    for (const ResultEntry& entry : page.entries) ranked.push_back(&entry);
    std::stable_sort(ranked.begin(), ranked.end(), [](const ResultEntry* a, const ResultEntry* b) {
        if (a->log.checkedScore != b->log.checkedScore) return a->log.checkedScore > b->log.checkedScore;
        return a->log.call < b->log.call;
    });
    return ranked;
}

Table ResultsTable(const ResultsPage& page) {
    Table table;
    table.sortable = true;
    table.everyRow = true;  // the results are every log's
    table.emptyText = "No log was checked.";
    table.columns = {{"Place", ColumnKind::kNumber, "by checked score"},
                     {"Call", ColumnKind::kText, "call"},
                     {"Claimed score", ColumnKind::kNumber, "claimed_score"},
                     {"Checked score", ColumnKind::kNumber, "checked_score"},
                     {"Removed", ColumnKind::kNumber, "the share of the claimed score the check removed"},
                     {"QSOs", ColumnKind::kNumber, "qsos"}};
    for (const UbnKind& kind : page.kinds) table.columns.push_back({kind.heading, ColumnKind::kNumber, kind.csvColumn});
    table.columns.push_back({"Checked QSOs", ColumnKind::kNumber, "checked_qsos"});
    table.columns.push_back({"Checked points", ColumnKind::kNumber, "checked_points"});
    table.columns.push_back({"Checked mults", ColumnKind::kNumber, "checked_mults"});
    CheckedLog all;
    all.kindCounts.assign(page.kinds.size(), 0);
    long place = 0;
    for (const ResultEntry* entry : Ranked(page)) {
        const CheckedLog& log = entry->log;
        std::vector<Cell> row{NumberCell(++place),
                              entry->pageHref.empty() ? TextCell(log.call) : LinkCell(log.call, entry->pageHref),
                              NumberCell(log.claimedScore),
                              NumberCell(log.checkedScore),
                              RemovedCell(log),
                              NumberCell(log.qsos)};
        for (std::size_t kind = 0; kind < page.kinds.size(); ++kind) row.push_back(NumberCell(CountOf(log, kind)));
        row.push_back(NumberCell(log.checkedQsos));
        row.push_back(NumberCell(log.checkedPoints));
        row.push_back(NumberCell(log.checkedMults));
        table.rows.push_back(std::move(row));
        all.qsos += log.qsos;
        for (std::size_t kind = 0; kind < page.kinds.size(); ++kind) all.kindCounts[kind] += CountOf(log, kind);
        all.checkedQsos += log.checkedQsos;
    }
    std::vector<Cell> totals{TextCell(""), TextCell("All logs"), TextCell(""),
                             TextCell(""), TextCell(""),         NumberCell(all.qsos)};
    for (std::size_t kind = 0; kind < page.kinds.size(); ++kind) totals.push_back(NumberCell(CountOf(all, kind)));
    totals.push_back(NumberCell(all.checkedQsos));
    totals.resize(table.columns.size(), TextCell(""));  // a sum of points or multipliers tells nothing
    table.footer.push_back(std::move(totals));
    return table;
}

Chart RemovedByKindChart(const ResultsPage& page) {
    nlohmann::json labels = nlohmann::json::array(), counts = nlohmann::json::array(),
                   colours = nlohmann::json::array();
    std::string words;
    for (std::size_t kind = 0; kind < page.kinds.size(); ++kind) {
        long count = 0;
        for (const ResultEntry& entry : page.entries) count += CountOf(entry.log, kind);
        labels.push_back(page.kinds[kind].name);
        counts.push_back(count);
        colours.push_back(SeriesColour(kind));
        words += (kind == 0 ? "" : ", ") + page.kinds[kind].chartWord;
    }
    Chart chart;
    chart.title = "QSOs removed or flagged, by kind, over all logs";
    chart.description = "A bar for each kind: " + words + ".";
    chart.heightPx = 280;
    chart.config["type"] = "bar";
    chart.config["data"]["labels"] = labels;
    chart.config["data"]["datasets"] = {
        {{"label", "QSOs"}, {"data", counts}, {"backgroundColor", colours}, {"borderColor", colours}}};
    nlohmann::json& options = chart.config["options"];
    options["scales"]["x"]["grid"]["display"] = false;
    options["scales"]["y"] = TitledAxis("QSOs");
    options["scales"]["y"]["beginAtZero"] = true;
    options["scales"]["y"]["ticks"]["precision"] = 0;
    options["plugins"]["legend"]["display"] = false;
    return chart;
}

}  // namespace

double RemovedShare(const CheckedLog& log) {
    if (log.claimedScore <= 0) return 0.0;
    return static_cast<double>(log.claimedScore - log.checkedScore) / static_cast<double>(log.claimedScore);
}

std::string ResultsPageHtml(const ResultsPage& page) {
    Page out(page.contestName + " results");
    out.SetWide(true);  // a column for each count of results.csv
    out.AddHeading(1, page.contestName + " results");
    out.AddParagraph(
        "Every log's claimed score against its score after the log check. Click a column's title to "
        "sort by it, a call for its UBN list.",
        "lead");
    long qsos = 0, checked = 0;
    for (const ResultEntry& entry : page.entries) {
        qsos += entry.log.qsos;
        checked += entry.log.checkedQsos;
    }
    out.AddFacts({{"Logs", GroupedNumber(static_cast<long long>(page.entries.size()))},
                  {"QSOs claimed", GroupedNumber(qsos)},
                  {"QSOs after the check", GroupedNumber(checked)}});
    out.AddHeading(2, "Results");
    out.AddTable(ResultsTable(page));
    if (!page.entries.empty()) {
        out.AddHeading(2, "What the check removed");
        out.AddChart(RemovedByKindChart(page));
    }
    if (!page.generator.empty()) out.AddFooterLine(page.generator);
    return out.Render();
}

}  // namespace html
