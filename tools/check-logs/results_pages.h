// The check's results for a browser: results.html beside results.csv, each log's row linked to its
// own page in ubn/ beside its report (station_page.h), drawn by the HTML library from the same
// verdicts, totals and words.
#pragma once

#include "tools/check-logs/checked_contest.h"
#include "tools/html/results_page.h"

#include <cstddef>
#include <string>
#include <vector>

// The verdicts the pages list, as they name them: those the check removes or flags.
std::vector<html::UbnKind> UbnKinds();

// A listed verdict's index into UbnKinds().
std::size_t UbnKindOf(Verdict verdict);

// Every category but the check logs', in the order results are published: SINGLE-OP ALL HIGH first.
std::vector<std::string> PublishedCategories();

// The pages' contest name, categories and footer, with no entries yet.
html::ResultsPage ResultsPageFrame(const CheckedContest& contest);

// The entry of a log that took part (`index` into contest.entries): its row and its page's link.
// Entries are made one at a time, each as its log is scored.
html::ResultEntry ResultEntryOf(const CheckedContest& contest, std::size_t index);

// The entry's places, overall and in its category, onto its row: the places are known only once
// every log is scored, after most rows are made.
void PlaceResultEntry(const ContestEntry& entry, html::ResultEntry& result);

// A log's page, relative to results.html: ubn/, ReportFileStem(call) and .html, beside its report.
std::string CallPageHref(const std::string& call);

// A log's page's file name inside ubn/: CallPageHref without its folder.
std::string CallPageFileName(const html::ResultEntry& entry);
