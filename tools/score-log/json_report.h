// The whole report as JSON, for scripts and the contest's sponsor: the same figures, dupes,
// differences, bad lines and warnings as the text report, every one of them.
#pragma once

#include "tools/score-log/score_report.h"

#include <string>

std::string JsonReport(const ScoreReport& report);
