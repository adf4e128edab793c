// The report as one HTML page that opens with nothing beside it and no network: the text report's
// figures, dupes, fill-in differences and warnings, and charts of the log over the contest's time
// drawn from the module's running totals, as the replay recorded them after each QSO.
#pragma once

#include "tools/html/score_log_page.h"
#include "tools/score-log/score_report.h"

#include <string>

// What the page shows. The time axis starts at the hour of the earliest QSO and reaches the last.
html::ScoreLogPage ScoreLogPageOf(const ScoreReport& report);

std::string HtmlReport(const ScoreReport& report);
