// The report a station gets back on its log: its scores and notes, its category and file, the lines
// skipped as unreadable, its lines by band, each QSO the check removed or flagged (its line, a
// letter for what was found, the QSO as logged and what the other logs show), the multipliers its
// claim lost, what other logs hold of it, then the checked totals. Written for the operator, in
// the contest's words, not ours.
#pragma once

#include "tools/check-logs/checked_contest.h"
#include "tools/check-logs/station_findings.h"

#include <cstddef>
#include <string>

// The QSO as the report and the page show it: the call, and the exchange where the verdict rests on it.
std::string QsoAsLogged(const QsoLine& line, Verdict verdict);

// The note on a log without an END-OF-LOG line.
constexpr char kCutOffNote[] = "the log has no END-OF-LOG line: it may be cut off";

// The clock offset in words and whether the check allowed for it; "" for none.
std::string ClockNote(const ContestEntry& entry, bool corrected);

// The report's file name for a call: ReportFileStem(call) and .txt, as in VE8-K9TOR-MM.txt.
std::string UbnFileName(const std::string& call);

class UbnReports {
public:
    // Keeps a reference to `contest`, which must be checked (every log's verdicts found) and scored.
    explicit UbnReports(const CheckedContest& contest);

    // The report of an entry that took part.
    std::string Report(std::size_t entry) const;
    // What the other logs show for one removed or flagged QSO of an entry, as its report says it.
    std::string Explain(std::size_t entry, std::size_t qso) const;
    const StationFindings& Findings() const { return findings_; }

private:
    std::string Explanation(const ContestEntry& entry, std::size_t qso, const QsoVerdict& verdict) const;
    void AppendListed(std::string& text, std::size_t entry, const VerdictCounts& counts) const;
    void AppendLostMultipliers(std::string& text, std::size_t entry) const;
    void AppendOtherLogLines(std::string& text, std::size_t entry) const;
    void AppendTotals(std::string& text, const ContestEntry& entry, const VerdictCounts& counts) const;
    std::string NotInLog(const ContestEntry& entry, const QsoLine& ours) const;

    const CheckedContest& contest_;
    StationFindings findings_;
};
