// The HTML results of the log check: results.html, a sortable table of every log (claimed
// against checked, the share removed, each count of results.csv) with a chart of the removed QSOs
// by kind over all logs, each call linked to its own page (call_page.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace html {

// One log's row of results.csv.
struct CheckedLog {
    std::string call;
    long long claimedScore = 0;
    long qsos = 0;
    std::vector<long> kindCounts;  // by the page's kinds
    long checkedQsos = 0, checkedPoints = 0, checkedMults = 0;
    long long checkedScore = 0;
};

// A kind of QSO the check removes or flags, as the pages show it; the caller's to name.
struct UbnKind {
    std::string name;       // in a log's counts and UBN list: "Busted exchange"
    std::string heading;    // the results table's column: "Busted exch."
    std::string csvColumn;  // that column's title: the count's column in results.csv
    std::string chartWord;  // in the chart's description: "busted exchange"
};

struct ResultEntry {
    CheckedLog log;
    std::string pageHref;  // its own page, relative to results.html, such as "ubn/K9TOR.html"
};

struct ResultsPage {
    std::string contestName;
    std::vector<UbnKind> kinds;        // in the order of the table's columns and the chart's bars
    std::vector<ResultEntry> entries;  // in any order: the table ranks them by checked score
    std::string generator;             // a footer line: what wrote the pages
    std::string resultsFileName = "results.html";
};

// The share of the claimed score the check removed, (claimed - checked) / claimed; 0 for no claim.
double RemovedShare(const CheckedLog& log);

// results.html.
std::string ResultsPageHtml(const ResultsPage& page);

}  // namespace html
