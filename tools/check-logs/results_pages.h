// The check's results for a browser: results.html beside results.csv, and every log's own page in
// ubn/ beside its report, drawn by the HTML library from the same verdicts, totals and words.
#pragma once

#include "tools/check-logs/checked_contest.h"
#include "tools/check-logs/ubn_report.h"
#include "tools/html/results_page.h"

#include <string>

// One entry for every log that took part, its UBN list in the order of its lines.
html::ResultsPage ResultsPageOf(const CheckedContest& contest, const UbnReports& reports);

// A log's page's file name inside ubn/: CallPageHref without its folder.
std::string CallPageFileName(const html::ResultEntry& entry);
