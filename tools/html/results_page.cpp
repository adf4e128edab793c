#include "tools/html/results_page.h"

#include "tools/html/html_escape.h"
#include "tools/html/number_format.h"
#include "tools/html/page.h"
#include "tools/html/palette.h"

#include <algorithm>
#include <set>

namespace html {
namespace {
// A log's kindCounts may be shorter than the page's kinds: a kind past its end counts as 0, so
// callers loop over page.kinds without checking each log.
long CountOf(const CheckedLog& log, std::size_t kind) {
    return kind < log.kindCounts.size() ? log.kindCounts[kind] : 0;
}

Cell RemovedCell(const CheckedLog& log) {
    return log.hasClaimedScore && log.claimedScore > 0 ? PercentCell(RemovedShare(log), 1) : TextCell("\u2013");
}

Cell ClaimedCell(const CheckedLog& log) {
    return log.hasClaimedScore ? NumberCell(log.claimedScore) : TextCell("none");
}

// The entries `taken` picks, from the highest checked score down; equal scores by call.
template <typename Predicate>
std::vector<const ResultEntry*> Ranked(const ResultsPage& page, Predicate taken) {
    std::vector<const ResultEntry*> ranked;
    for (const ResultEntry& entry : page.entries)
        if (taken(entry.log)) ranked.push_back(&entry);
    std::stable_sort(ranked.begin(), ranked.end(), [](const ResultEntry* a, const ResultEntry* b) {
        if (a->log.checkedScore != b->log.checkedScore) return a->log.checkedScore > b->log.checkedScore;
        return a->log.call < b->log.call;
    });
    return ranked;
}

bool InCategory(const CheckedLog& log, const std::string& category) {
    return !log.checkLog && log.category == category;
}

// The categories that hold a placed log, in the page's order, then any other a log names.
std::vector<std::string> CategoriesShown(const ResultsPage& page) {
    std::set<std::string> held;  // once over the logs: asked of each log, it took the square of their number
    for (const ResultEntry& entry : page.entries)
        if (!entry.log.checkLog) held.insert(entry.log.category);
    std::vector<std::string> shown;
    auto show = [&](const std::string& category) {
        if (held.count(category) != 0 && std::find(shown.begin(), shown.end(), category) == shown.end())
            shown.push_back(category);
    };
    for (const std::string& category : page.categories) show(category);
    for (const ResultEntry& entry : page.entries) show(entry.log.category);
    return shown;
}

// What sets one results table apart from another: which place it shows, and what else.
enum class PlaceShown { kNone, kInCategory, kOverall };
struct TableShape {
    PlaceShown place;
    bool categoryColumn;  // where the rows' categories differ
    bool totals;
};

Table ResultsTable(const ResultsPage& page, const std::vector<const ResultEntry*>& entries, TableShape shape) {
    Table table;
    table.sortable = true;
    table.everyRow = true;  // the results are every log's
    table.emptyText = page.entries.empty() ? "No log was checked." : "Every log is a check log.";
    if (shape.place == PlaceShown::kInCategory)
        table.columns.push_back({"Place", ColumnKind::kNumber, "category_place: by checked score in the category"});
    if (shape.place == PlaceShown::kOverall)
        table.columns.push_back({"Place", ColumnKind::kNumber, "place: by checked score over the placed logs"});
    table.columns.push_back({"Call", ColumnKind::kText, "call"});
    if (shape.categoryColumn) table.columns.push_back({"Category", ColumnKind::kText, "category"});
    table.columns.insert(table.columns.end(),
                         {{"Claimed score", ColumnKind::kNumber, "claimed_score"},
                          {"Checked score", ColumnKind::kNumber, "checked_score"},
                          {"Removed", ColumnKind::kNumber, "the share of the claimed score the check removed"},
                          {"QSOs", ColumnKind::kNumber, "qsos"}});
    for (const UbnKind& kind : page.kinds) table.columns.push_back({kind.heading, ColumnKind::kNumber, kind.csvColumn});
    table.columns.push_back({"Checked QSOs", ColumnKind::kNumber, "checked_qsos"});
    table.columns.push_back({"Checked points", ColumnKind::kNumber, "checked_points"});
    table.columns.push_back({"Checked mults", ColumnKind::kNumber, "checked_mults"});
    CheckedLog all;
    all.kindCounts.assign(page.kinds.size(), 0);
    for (const ResultEntry* entry : entries) {
        const CheckedLog& log = entry->log;
        std::vector<Cell> row;
        row.reserve(table.columns.size());
        if (shape.place == PlaceShown::kInCategory) row.push_back(NumberCell(log.categoryPlace));
        if (shape.place == PlaceShown::kOverall) row.push_back(NumberCell(log.place));
        row.push_back(entry->pageHref.empty() ? TextCell(log.call) : LinkCell(log.call, entry->pageHref));
        if (shape.categoryColumn) row.push_back(TextCell(log.category));
        row.insert(row.end(), {ClaimedCell(log), NumberCell(log.checkedScore), RemovedCell(log), NumberCell(log.qsos)});
        for (std::size_t kind = 0; kind < page.kinds.size(); ++kind) row.push_back(NumberCell(CountOf(log, kind)));
        row.push_back(NumberCell(log.checkedQsos));
        row.push_back(NumberCell(log.checkedPoints));
        row.push_back(NumberCell(log.checkedMults));
        table.rows.push_back(std::move(row));
        all.qsos += log.qsos;
        for (std::size_t kind = 0; kind < page.kinds.size(); ++kind) all.kindCounts[kind] += CountOf(log, kind);
        all.checkedQsos += log.checkedQsos;
    }
    if (!shape.totals) return table;
    std::vector<Cell> totals;  // a sum of scores, points or multipliers tells nothing
    if (shape.place != PlaceShown::kNone) totals.push_back(TextCell(""));
    totals.push_back(TextCell("Total"));
    if (shape.categoryColumn) totals.push_back(TextCell(""));
    totals.insert(totals.end(), {TextCell(""), TextCell(""), TextCell(""), NumberCell(all.qsos)});
    for (std::size_t kind = 0; kind < page.kinds.size(); ++kind) totals.push_back(NumberCell(CountOf(all, kind)));
    totals.push_back(NumberCell(all.checkedQsos));
    totals.resize(table.columns.size(), TextCell(""));
    table.footer.push_back(std::move(totals));
    return table;
}

// Sums each kind over all entries in the order of page.kinds, so the bars stand in the order of
// the table's columns. A kind no log has keeps its place with a count of 0.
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
    // One dataset with an array of colours, one for each bar. Its legend would be the single word
    // QSOs, so the legend is off below.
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

// A table for each category that holds a placed log, then one of every placed log, then one of the
// check logs, which take no place.
void AddResultsTables(Page& out, const ResultsPage& page) {
    for (const std::string& category : CategoriesShown(page)) {
        const auto entries = Ranked(page, [&](const CheckedLog& log) { return InCategory(log, category); });
        out.AddHeading(2, category, static_cast<long long>(entries.size()));
        out.AddTable(ResultsTable(page, entries, {PlaceShown::kInCategory, false, false}));
    }
    const auto placed = Ranked(page, [](const CheckedLog& log) { return !log.checkLog; });
    out.AddHeading(2, "Overall", static_cast<long long>(placed.size()));
    out.AddTable(ResultsTable(page, placed, {PlaceShown::kOverall, true, true}));
    const auto checkLogs = Ranked(page, [](const CheckedLog& log) { return log.checkLog; });
    if (checkLogs.empty()) return;
    out.AddHeading(2, "Check logs", static_cast<long long>(checkLogs.size()));
    out.AddParagraph("Checked like every log, and evidence for the others' checks, but placed nowhere.");
    out.AddTable(ResultsTable(page, checkLogs, {PlaceShown::kNone, true, false}));
}
}  // namespace

double RemovedShare(const CheckedLog& log) {
    // Keeps a zero claim from dividing by zero, and a negative one from turning the sign around. A
    // claim of 2000 checked at 1500 gives 0.25; a checked score above the claim gives a share
    // below 0, as 1000 against 1100 gives -0.1.
    if (log.claimedScore <= 0) return 0.0;
    return static_cast<double>(log.claimedScore - log.checkedScore) / static_cast<double>(log.claimedScore);
}

std::string ResultsPageHtml(const ResultsPage& page) {
    Page out(page.contestName + " results");
    out.SetWide(true);  // a column for each count of results.csv
    out.AddHeading(1, page.contestName + " results");
    out.AddParagraph(
        "Every log's claimed score against its score after the log check, by category, then over all "
        "categories; equal scores share a place. Click a column's title to sort by it, a call for its UBN list.",
        "lead");
    long qsos = 0, checked = 0;
    for (const ResultEntry& entry : page.entries) {
        qsos += entry.log.qsos;
        checked += entry.log.checkedQsos;
    }
    out.AddFacts({{"Logs", GroupedNumber(static_cast<long long>(page.entries.size()))},
                  {"QSOs claimed", GroupedNumber(qsos)},
                  {"QSOs after the check", GroupedNumber(checked)}});
    AddResultsTables(out, page);
    if (!page.entries.empty()) {
        out.AddHeading(2, "What the check removed or flagged");
        out.AddChart(RemovedByKindChart(page));
    }
    if (!page.generator.empty()) out.AddFooterLine(page.generator);
    return out.Render();
}

}  // namespace html
