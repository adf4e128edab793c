// What the host shows once a log is scored: the category, the band rows of its score display, the
// module's totals and score against the log's own claim, the dupes, a single-band entry's QSOs on
// other bands, the fill-in differences, what was skipped, and at the end the warnings. The text report and the JSON
// report show the same.
#pragma once

#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/category.h"
#include "tools/host_side/replay_result.h"
#include "tools/html/score_log_page.h"
#include "tools/score-log/log_warnings.h"

#include <cstdio>
#include <string>
#include <vector>

constexpr std::size_t kDifferencesShown = 5;

// What the host worked out about a log. The log and its replay outlive the report, which reads from
// them what it does not work out: the header's name, categories and claim, the X-QSO lines skipped.
struct ScoreReport {
    const CabrilloLog* log = nullptr;
    const ReplayResult* replay = nullptr;
    std::string logPath, callSign, contestName;  // the call from the header, else the first QSO's sent call
    std::string operatorName, operatorNumber, operatorHow;
    CategoryReading category;                // as the sponsor reads it, with each default taken
    std::vector<html::BandRow> bands;        // the band buckets in order, then the total
    long multipliers = 0, points = 0;        // from the module
    long long score = 0;                     // ScoreShown: past the module's range, points times multipliers
    std::vector<CabrilloProblem> badLines;   // the reader's and the replay's, by line
    std::vector<html::LogWarning> warnings;  // by line
    bool allDifferences = false;             // every fill-in difference in the text, not the first few
};

// The band rows as the host sees them: QSOs, dupes, other-band QSOs and points from the replay, the new
// multipliers per bucket as the module's score display shows them (a row's `multipliers`), and the
// total row, which is no contest band.
std::vector<html::BandRow> BandRows(const ReplayResult& replay, const std::vector<long>& newMultipliers);

// Everything but the warnings, which come last, after any lines about the files written.
void PrintReport(const ScoreReport& report, FILE* out);
void PrintWarnings(const ScoreReport& report, FILE* out);
