#include "tools/check-logs/results_pages.h"

#include "resources/version.h"

#include "tools/check-logs/report_file_stem.h"

namespace {

// Only removed and flagged QSOs are listed; a kept one has no kind.
bool KindOf(Verdict verdict, html::UbnKind& kind) {
    switch (verdict) {
        case Verdict::kDupe: kind = html::UbnKind::kDupe; return true;
        case Verdict::kNotInLog: kind = html::UbnKind::kNotInLog; return true;
        case Verdict::kBustedCall: kind = html::UbnKind::kBustedCall; return true;
        case Verdict::kBustedExchange: kind = html::UbnKind::kBustedExchange; return true;
        case Verdict::kUnique: kind = html::UbnKind::kUnique; return true;
        case Verdict::kKept: return false;
    }
    return false;
}

}  // namespace

html::ResultsPage ResultsPageFrame(const CheckedContest& contest) {
    html::ResultsPage page;
    page.contestName = contest.contestName;
    page.generator = "Written by check-logs " TORVANE_VERSION
                     ": every checked score is the contest module's, from the log replayed with its removed QSOs "
                     "and dupes not counted.";
    return page;
}

html::ResultEntry ResultEntryOf(const CheckedContest& contest, const UbnReports& reports, std::size_t index) {
    const ContestEntry& entry = contest.entries[index];
    const std::vector<QsoVerdict>& verdicts = contest.verdicts[index];
    const VerdictCounts counts = CountVerdicts(verdicts);
    html::ResultEntry result;
    html::CheckedLog& log = result.log;
    log.call = entry.call;
    log.claimedScore = entry.log.hasClaimedScore ? entry.log.claimedScore : 0;
    log.qsos = static_cast<long>(entry.submitted.qsos.size());
    log.dupes = counts.dupes;
    log.notInLog = counts.notInLog;
    log.bustedCall = counts.bustedCalls;
    log.bustedExchange = counts.bustedExchanges;
    log.unique = counts.uniques;
    log.checkedQsos = counts.counted;
    log.checkedPoints = entry.checked.points;
    log.checkedMults = entry.checked.multipliers;
    log.checkedScore = entry.checked.score;
    result.pageHref = CallPageHref(entry.call);
    for (std::size_t qso = 0; qso < verdicts.size(); ++qso) {
        html::UbnKind kind;
        if (!KindOf(verdicts[qso].verdict, kind)) continue;
        const QsoLine& line = entry.submitted.qsos[qso];
        result.ubn.push_back(
            {kind, line.line, line.call + " " + line.name + " " + line.number, reports.Explain(index, qso)});
    }
    return result;
}

std::string CallPageHref(const std::string& call) { return "ubn/" + ReportFileStem(call) + ".html"; }

std::string CallPageFileName(const html::ResultEntry& entry) {
    const std::string::size_type slash = entry.pageHref.rfind('/');
    return slash == std::string::npos ? entry.pageHref : entry.pageHref.substr(slash + 1);
}
