// The check's last stage, log by log and all at once: each log's verdicts found, the log replayed
// through the module with what the check removed not counted, its report and page composed, and
// both written. Every log's verdicts are found first, on the compute threads (a report shows what
// the other logs say of its station); then a thread of its own replays the logs in order (in an
// apartment of its own, through a contest object of its own per log), three composers make each
// log's files once it is scored, and the calling thread, the one for file work, writes them once
// composed. The replay's thread, once every log is scored, places them and composes results.csv
// and results.html while the reports are still being written; results.html is then begun in the
// folder (OutputFolder::BeginResultsPage).
#pragma once

#include "tools/check-logs/checked_contest.h"
#include "tools/check-logs/cross_check.h"
#include "tools/check-logs/output_folder.h"

#include <string>

struct ScoredContest {
    enum class Failure {
        kNone,
        kModule,  // the module could not be opened or could not score a log
        kFile,    // a report or page could not be written
    };
    Failure failure = Failure::kNone;
    std::string error;
    double replaySeconds = 0, writeSeconds = 0, resultsPageSeconds = 0;
    std::string resultsCsv;
};

// Fills contest.verdicts, every entry's checked totals and places of the logs that take part, and writes a
// report for each, and a page unless `pages` is false, into `folder`. Stops at the first failure.
ScoredContest ScoreAndWrite(CheckedContest& contest, const CrossCheck& check, bool pages, OutputFolder& folder);
