// The sponsor's two lists: results.csv, one row per log that took part, best checked score first;
// rejected.txt, the logs that took no part and why.
#pragma once

#include "tools/check-logs/checked_contest.h"

#include <string>

// The header line and one row per log that took part, by checked score (highest first), then by
// call in ascending byte order: the twelve count and score columns, then category, places (empty
// for a check log), other-band lines, clock offset, complete (yes or no) and the file checked.
std::string ResultsCsv(const CheckedContest& contest);

// A comment line, then one line per log left out, by file name: FILE CALL REASON, a dash and the
// reason in plain words. CALL is "-" for a log whose call is not known or holds a blank.
std::string RejectedList(const CheckedContest& contest);
