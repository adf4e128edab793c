// Which submitted logs take part in the check. A log cannot be used when its file cannot be read,
// when it is another contest's log (or names none), when no QSO line of it reads, or when it has no
// call sign of its own; and of several logs from one call only the last sent is checked
// (resubmission.h), the others superseded by it. A log left out counts everywhere as one that was
// never sent.
#pragma once

#include "tools/check-logs/contest_entry.h"

#include <string>
#include <vector>

// The short name of a reason in rejected.txt: unreadable, other-contest, no-qso, bad-call,
// superseded, ...; "" for a log that takes part.
const char* RejectionCode(Rejection rejection);

// Sets each entry's call, rejection and reason, the category of each that takes part, the files a
// resubmission supersedes (checkedInstead, superseded), and its submitted log's call and rejected
// flag (a rejected log's lines are dropped). Orders resubmissions by each entry's `modified`. Expects every read
// entry's QSO lines taken (TakeQsoLines), so that a log whose every QSO line was skipped is known to have none.
// `contestTag` is the CONTEST value of this contest's logs, such as DRAVIK-TORVANE.
void AdmitLogs(std::vector<ContestEntry>& entries, const std::string& contestTag);

// The log's own call as the check knows it: CALLSIGN, else the first QSO line's sent call.
std::string OwnCallOf(const ContestEntry& entry);
