// Made-up but plausible reports for looking at and for the browser test: a 24-hour log of about
// 1500 QSOs, a short log whose claim is wrong, the results of a check of two dozen logs in
// several categories, check logs and a shared place among them, and the pages of the stations of a
// small contest checked in full. The same every time (fixed seeds); every call sign in them is
// made up.
#pragma once

#include "tools/html/call_page.h"
#include "tools/html/results_page.h"
#include "tools/html/score_log_page.h"

#include <vector>

namespace sample {

html::ScoreLogPage FullLog();
html::ScoreLogPage ShortLogWithWrongClaim();
html::ResultsPage CheckedLogs();
std::vector<html::CallPage> StationPages();

}  // namespace sample
