// What the host shows once a log is scored: the band rows of its score display, the module's
// totals and claimed score against the log's own claim, the fill-in differences, what was skipped.
#pragma once

#include "tools/host_side/log_replay.h"
#include "tools/host_side/score_display.h"

#include <cstdio>
#include <string>

constexpr std::size_t kDifferencesShown = 5;

struct ScoreReport {
    std::string logPath, callSign, operatorFullName, contestName;
    std::string operatorName, operatorNumber, operatorHow;
    const ReplayResult* replay = nullptr;
    const BandRowDisplay* display = nullptr;
    long multipliers = 0, points = 0, score = 0;  // from the module
    bool hasClaimedScore = false;
    long long claimedScore = 0;  // the log's header
    std::size_t badLines = 0;
    int skippedXQsos = 0;
};

void PrintReport(const ScoreReport& report, FILE* out);
