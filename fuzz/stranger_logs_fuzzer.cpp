// Logs as strangers send them: any bytes, a few logs at once, read and checked by check-logs'
// portable parts as check-logs does (the reader, the QSO lines taken with the module's band
// table and field widths, which logs take part, the cross-check), then every report written.
//
// Input: the logs' bytes, one after another, each ended by the separator byte 0x1E (no line of a
// log may hold it); at most kMaxLogs logs, the rest of the input in the last.
#include "tests/support/submitted_contest.h"
#include "tools/check-logs/cross_check.h"
#include "tools/check-logs/results_file.h"
#include "tools/check-logs/station_page.h"
#include "tools/check-logs/ubn_report.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxLogs = 6;
constexpr char kSeparator = '\x1E';

std::vector<LogFile> SplitLogs(std::string_view bytes) {
    std::vector<LogFile> files;
    while (files.size() + 1 < kMaxLogs) {
        const std::size_t end = bytes.find(kSeparator);
        if (end == std::string_view::npos) break;
        files.push_back({"log" + std::to_string(files.size()) + ".log", std::string(bytes.substr(0, end))});
        bytes.remove_prefix(end + 1);
    }
    files.push_back({"log" + std::to_string(files.size()) + ".log", std::string(bytes)});
    return files;
}

// Every QSO line of a taking log has a verdict, and every verdict's evidence is a line that exists.
void CheckVerdicts(const CheckedContest& contest) {
    for (std::size_t i = 0; i < contest.entries.size(); ++i) {
        const ContestEntry& entry = contest.entries[i];
        const std::vector<QsoVerdict>& verdicts = contest.verdicts[i];
        const std::size_t expected = entry.TakesPart() ? entry.submitted.qsos.size() : 0;
        if (verdicts.size() != expected || entry.qsoLinesRead < entry.submitted.qsos.size()) __builtin_trap();
        for (const QsoVerdict& verdict : verdicts) {
            if (!verdict.evidence.Found()) continue;
            const auto log = static_cast<std::size_t>(verdict.evidence.log);
            if (log >= contest.entries.size() || !contest.entries[log].TakesPart() ||
                static_cast<std::size_t>(verdict.evidence.qso) >= contest.entries[log].submitted.qsos.size())
                __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<LogFile> files = SplitLogs(std::string_view(reinterpret_cast<const char*>(data), size));

    CheckedContest contest;
    contest.contestName = "Dravik Torvane";
    contest.bandNames = {"160M", "80M", "40M", "20M", "15M", "10M"};
    contest.entries = std::vector<ContestEntry>(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) ReadEntry(files[i], contest.entries[i]);
    AdmitLogs(contest.entries, "DRAVIK-TORVANE");

    std::vector<const SubmittedLog*> logs;
    for (const ContestEntry& entry : contest.entries) logs.push_back(&entry.submitted);
    const CrossCheck check(logs);
    for (std::size_t i = 0; i < logs.size(); ++i) contest.verdicts.push_back(check.Verdicts(i));
    CheckVerdicts(contest);

    // The reports and pages, as the pipeline writes them: each taking log's, with what the other logs
    // show for every line the check removed or flagged.
    const UbnReports reports(contest);
    ResultsCsv(contest);
    RejectedList(contest);
    for (std::size_t i = 0; i < contest.entries.size(); ++i) {
        if (!contest.entries[i].TakesPart()) continue;
        reports.Report(i);
        html::CallPageHtml(StationPage(contest, reports, i));
        UbnFileName(contest.entries[i].call);
        for (std::size_t qso = 0; qso < contest.verdicts[i].size(); ++qso)
            if (contest.verdicts[i][qso].verdict != Verdict::kKept) reports.Explain(i, qso);
    }
    return 0;
}
