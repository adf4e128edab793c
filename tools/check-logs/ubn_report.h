// The report a station gets back on its log: the lines skipped as unreadable, then each QSO the
// check removed or flagged, with its line, a letter for what was found and what the other logs
// show, then the checked totals. Written for the operator, in the contest's words, not ours.
#pragma once

#include "tools/check-logs/checked_contest.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// The report's file name for a call: ReportFileStem(call) and .txt, as in VE8-K9TOR-MM.txt.
std::string UbnFileName(const std::string& call);

class UbnReports {
public:
    // Keeps a reference to `contest`, which must be checked and scored.
    explicit UbnReports(const CheckedContest& contest);

    // The report of an entry that took part.
    std::string Report(std::size_t entry) const;
    // What the other logs show for one removed or flagged QSO of an entry, as its report says it.
    std::string Explain(std::size_t entry, std::size_t qso) const;

private:
    std::string Explanation(const ContestEntry& entry, std::size_t qso, const QsoVerdict& verdict) const;
    std::string NotInLog(const ContestEntry& entry, const QsoLine& ours, const CabrilloQso& ourLine) const;

    const CheckedContest& contest_;
    std::unordered_map<std::string_view, std::size_t> entryOfCall_;  // the logs that take part
};
