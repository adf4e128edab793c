// The warnings of a scored log: what makes its score or its content doubtful, each with the line
// it is about, and what the sponsor will make of it (a default taken for the category, a
// single-band entry's QSOs on other bands, which count nowhere). Dupes, X-QSO lines and QSOs on
// no contest band are normal in a log and no warnings.
#pragma once

#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/category.h"
#include "tools/host_side/replay_result.h"
#include "tools/html/log_warning.h"

#include <cstdint>
#include <string>
#include <vector>

// What the host knows of the operator the module scored with.
struct ScoredOperator {
    std::string name, number;  // as the module formats them in the sent columns
    bool fromStateFile = false;
    std::string statePath;
};

// Sorted by line; a line's warnings in the order of the checks. `score` is the one shown
// (ScoreShown), `moduleScore` the module's own.
std::vector<html::LogWarning> CollectWarnings(const CabrilloLog& log, const CategoryReading& category,
                                              const ReplayResult& replay, long multipliers, long long score,
                                              std::int32_t moduleScore, const ScoredOperator& scoredOperator);
