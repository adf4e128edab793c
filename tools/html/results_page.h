// The HTML results of the log check: results.html, a sortable table of the logs of each category
// in the order the results are published, then of every placed log, then of the check logs (claimed
// against checked, the share removed, each count of results.csv), with a chart of the removed and
// flagged QSOs by kind over all logs, each call linked to its own page (call_page.h).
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
    bool hasClaimedScore = false;  // without one the claim is shown as "none"
    std::string category;          // as results.csv has it: "SINGLE-OP 20M LOW"
    bool checkLog = false;         // checked and scored, but placed nowhere
    int place = 0;                 // by checked score over the placed logs; 0 for a check log
    int categoryPlace = 0;         // by checked score within its category; 0 for a check log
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
    std::vector<ResultEntry> entries;  // in any order: the tables rank them by checked score
    // Every category in the order its results are published; one with no log is not shown, and a
    // log's category missing here comes after these.
    std::vector<std::string> categories;
    std::string generator;  // a footer line: what wrote the pages
    std::string resultsFileName = "results.html";
};

// The share of the claimed score the check removed, (claimed - checked) / claimed; 0 for no claim.
double RemovedShare(const CheckedLog& log);

// results.html.
std::string ResultsPageHtml(const ResultsPage& page);

}  // namespace html
