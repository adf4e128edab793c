#include "tools/check-logs/station_page.h"

#include "resources/version.h"

#include "tools/check-logs/results_pages.h"
#include "tools/host_side/host_score.h"
#include "tools/html/number_format.h"

#include <cctype>
#include <string_view>

namespace {

using html::NumberCell;
using html::TextCell;

std::string Text(std::string_view text) { return std::string(text); }

html::Cell LineCell(int line) { return html::NumberTextCell(std::to_string(line), line); }

std::string ClaimText(const CabrilloLog& log) {
    return log.hasClaimedScore ? html::GroupedNumber(log.claimedScore) : "none";
}

std::vector<html::Fact> Facts(const ContestEntry& entry, const VerdictCounts& counts) {
    const CabrilloLog& log = entry.log;
    html::CheckedLog scores;
    scores.claimedScore = log.hasClaimedScore ? log.claimedScore : 0;
    scores.checkedScore = entry.checked.score;
    return {{"Claimed score", ClaimText(log)},
            {"Checked score", html::GroupedNumber(entry.checked.score)},
            {"Removed", scores.claimedScore > 0 ? html::Percent(html::RemovedShare(scores), 1) : "\u2013"},
            {"QSOs", html::GroupedNumber(static_cast<long long>(entry.submitted.qsos.size())) + " \u2192 " +
                         html::GroupedNumber(counts.counted)},
            {"Checked points", html::GroupedNumber(entry.checked.points)},
            {"Multipliers", html::GroupedNumber(entry.checked.multipliers)}};
}

// A note of the report as a sentence of the page.
std::string Sentence(std::string note) {
    note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    return note + ".";
}

std::vector<std::string> Notes(const CheckedContest& contest, const ContestEntry& entry) {
    std::vector<std::string> notes;
    if (PastModuleRange(entry.checked.score))
        notes.push_back(Sentence(PastModuleRangeNote(entry.checked.score, entry.checked.moduleScore)));
    if (entry.log.endOfLogLine == 0) notes.push_back(Sentence(kCutOffNote));
    if (entry.clock.offset != 0) notes.push_back(Sentence(ClockNote(entry, contest.clocksCorrected)));
    return notes;
}

html::CallPageSection CategoryAndFile(const ContestEntry& entry) {
    html::CallPageSection section{"Category and file", -1, "", {}};
    html::Table& table = section.table;
    table.columns = {{"What"}, {"As checked"}};
    table.rows.push_back({TextCell("Category"), TextCell(CategoryText(entry.category.category))});
    for (const CategoryDefault& taken : entry.category.defaults)
        table.rows.push_back({TextCell("Default taken"), TextCell(CategoryDefaultText(taken))});
    table.rows.push_back({TextCell("File checked"), TextCell(entry.fileName)});
    for (const std::string& earlier : entry.superseded)
        table.rows.push_back({TextCell("Superseded file"), TextCell(earlier)});
    return section;
}

html::CallPageSection ByBand(const std::vector<BandRow>& rows) {
    html::CallPageSection section{"By band", -1, "", {}};
    html::Table& table = section.table;
    // What a heading alone does not say, shown when the pointer rests on it.
    const char* const hints[kBandColumns] = {
        "", "", "not in log, busted call or busted exchange", "", "counted, uniques included", ""};
    table.columns = {{"Band"}};
    for (std::size_t column = 0; column < kBandColumns; ++column)
        table.columns.push_back({kBandColumnTitles[column], html::ColumnKind::kNumber, hints[column]});
    for (const BandRow& row : rows) {
        std::vector<html::Cell> cells{TextCell(row.band)};
        for (const long long number : BandCells(row)) cells.push_back(NumberCell(number));
        (&row == &rows.back() ? table.footer : table.rows).push_back(std::move(cells));  // the total
    }
    return section;
}

html::CallPageSection ListedSection(const CheckedContest& contest, const UbnReports& reports, std::size_t index) {
    const ContestEntry& entry = contest.entries[index];
    const std::vector<QsoVerdict>& verdicts = contest.verdicts[index];
    html::CallPageSection section{"QSOs removed or flagged", 0, "", {}};
    html::Table& table = section.table;
    table.sortable = true;
    table.emptyText = "The check found nothing in this log.";
    table.columns = {{"Line", html::ColumnKind::kNumber},
                     {"Kind"},
                     {"Band"},
                     {"Date", html::ColumnKind::kCode},
                     {"Time", html::ColumnKind::kCode},
                     {"QSO as logged", html::ColumnKind::kCode},
                     {"What the check found"}};
    for (std::size_t qso = 0; qso < verdicts.size(); ++qso) {
        const Verdict verdict = verdicts[qso].verdict;
        if (!Listed(SpellingOf(verdict))) continue;
        const QsoLine& line = entry.submitted.qsos[qso];
        table.rows.push_back({LineCell(line.line), TextCell(SpellingOf(verdict).name),
                              TextCell(BandWord(contest, entry, qso)), TextCell(Text(line.date)),
                              TextCell(Text(line.time)), TextCell(QsoAsLogged(line, verdict)),
                              TextCell(reports.Explain(index, qso))});
    }
    section.count = static_cast<long long>(table.rows.size());
    return section;
}

html::CallPageSection LostSection(const CheckedContest& contest, const UbnReports& reports, std::size_t index) {
    const ContestEntry& entry = contest.entries[index];
    const std::vector<LostMultiplier> lost = reports.Findings().LostMultipliers(index);
    html::CallPageSection section{"Multipliers lost",
                                  static_cast<long long>(lost.size()),
                                  "Calls your claim counts that no kept QSO brings.",
                                  {}};
    html::Table& table = section.table;
    table.emptyText = "Every call your claim counts is kept.";
    table.columns = {{"Call", html::ColumnKind::kCode}, {"Lines"}, {"Why not counted"}};
    for (const LostMultiplier& call : lost) {
        std::string lines, why;
        for (const std::size_t qso : call.qsos) {
            lines += (lines.empty() ? "" : ", ") + std::to_string(entry.submitted.qsos[qso].line);
            why += (why.empty() ? "" : ", ") + SpellingOf(contest.verdicts[index][qso].verdict).name;
        }
        table.rows.push_back({TextCell(call.call), TextCell(lines), TextCell(why)});
    }
    return section;
}

// Lines of other logs: their call and line, with the call as they logged it where `loggedAs` says.
html::CallPageSection OtherLogs(const CheckedContest& contest, const std::vector<OtherLogLine>& lines,
                                std::string heading, std::string emptyText, bool loggedAs) {
    html::CallPageSection section{std::move(heading), static_cast<long long>(lines.size()), "", {}};
    html::Table& table = section.table;
    table.sortable = true;
    table.emptyText = std::move(emptyText);
    table.columns = {{"Their call", html::ColumnKind::kCode}, {"Their line", html::ColumnKind::kNumber}};
    if (loggedAs) table.columns.push_back({"Logged as", html::ColumnKind::kCode});
    table.columns.insert(table.columns.end(),
                         {{"Band"}, {"Date", html::ColumnKind::kCode}, {"Time", html::ColumnKind::kCode}});
    for (const OtherLogLine& line : lines) {
        const ContestEntry& theirs = contest.entries[line.entry];
        const QsoLine& qso = theirs.submitted.qsos[line.qso];
        std::vector<html::Cell> cells{TextCell(theirs.call), LineCell(qso.line)};
        if (loggedAs) cells.push_back(TextCell(Text(qso.call)));
        cells.insert(cells.end(), {TextCell(BandWord(contest, theirs, line.qso)), TextCell(Text(qso.date)),
                                   TextCell(Text(qso.time))});
        table.rows.push_back(std::move(cells));
    }
    return section;
}

html::CallPageSection TotalsSection(const ContestEntry& entry, const VerdictCounts& counts) {
    html::CallPageSection section{"Totals", -1, "", {}};
    html::Table& table = section.table;
    table.columns = {{"Kind"}, {"QSOs", html::ColumnKind::kNumber}};
    table.rows.push_back({TextCell("QSO lines read"), NumberCell(static_cast<long long>(entry.submitted.qsos.size()))});
    for (const VerdictSpelling& spelling : VerdictTable()) {
        if (!Listed(spelling) || (spelling.verdict == Verdict::kOtherBand && !SingleBand(entry))) continue;
        table.rows.push_back({TextCell(spelling.name), NumberCell(counts.Of(spelling.verdict))});
    }
    table.footer.push_back({TextCell("Kept"), NumberCell(counts.counted)});
    return section;
}

}  // namespace

html::CallPage StationPage(const CheckedContest& contest, const UbnReports& reports, std::size_t index) {
    const ContestEntry& entry = contest.entries[index];
    const VerdictCounts counts = CountVerdicts(contest.verdicts[index]);
    const StationFindings& findings = reports.Findings();
    html::CallPage page;
    page.call = entry.call;
    page.contestName = contest.contestName;
    page.pageHref = CallPageHref(entry.call);
    page.facts = Facts(entry, counts);
    page.notes = Notes(contest, entry);
    page.sections.push_back(CategoryAndFile(entry));
    page.sections.push_back(ByBand(findings.BandTable(index)));
    page.sections.push_back(ListedSection(contest, reports, index));
    page.sections.push_back(LostSection(contest, reports, index));
    page.sections.push_back(OtherLogs(contest, findings.LoggedYouNotInYourLog(index), "Logged you, not in your log",
                                      "No other log has a QSO with you that your log lacks.", false));
    page.sections.push_back(OtherLogs(contest, findings.CopiedYourCallWrong(index), "Copied your call wrong",
                                      "No other log has your call one character off.", true));
    page.sections.push_back(TotalsSection(entry, counts));
    page.generator = ResultsPageFrame(contest).generator;
    return page;
}
