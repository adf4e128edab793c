// The whole check as the reports read it: every submitted log, the verdicts on the lines of those
// that took part, and the module's names for the contest and its bands.
#pragma once

#include "tools/check-logs/contest_entry.h"
#include "tools/check-logs/cross_check.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

struct CheckedContest {
    std::string contestName;                        // the module's display name, such as "Dravik Torvane"
    std::vector<std::string> bandNames;             // by band index; an index past them is no contest band
    std::vector<ContestEntry> entries;              // by file name
    std::vector<std::vector<QsoVerdict>> verdicts;  // by entry, as CrossCheck gives them
    bool clocksCorrected = false;                   // the cross-check compared times plus each log's offset

    // "20M", or "no contest band".
    std::string BandName(int band) const;
};

// The cross-check's input: every entry's submitted log, a rejected one among them, in entry order.
// The entries must outlive the check.
std::vector<const SubmittedLog*> SubmittedLogs(const CheckedContest& contest);

// How many logs take part in the check, and how many QSO lines they hold.
std::size_t LogsTakingPart(const CheckedContest& contest);
std::size_t CheckedLines(const CheckedContest& contest);
// How many QSO lines were read, in every log (those left out too).
std::size_t QsoLinesRead(const CheckedContest& contest);

// A log's lines by what the check made of them.
struct VerdictCounts {
    std::array<int, kVerdictCount> byVerdict{};  // by VerdictTable's order
    int counted = 0;                             // in the checked score, uniques included
    int listed = 0;                              // removed or flagged

    int Of(Verdict verdict) const { return byVerdict[static_cast<std::size_t>(verdict)]; }
};

VerdictCounts CountVerdicts(const std::vector<QsoVerdict>& verdicts);

// Places every entry that takes part by its checked score, overall and in its category (places.h);
// expects them scored.
void PlaceEntries(CheckedContest& contest);
