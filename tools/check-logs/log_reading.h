// The logs of the folder read into the contest's entries: each file read on the calling thread, the
// one for file work (cpu_placement.h says why), and parsed on three others as it comes.
#pragma once

#include "tools/check-logs/checked_contest.h"
#include "tools/check-logs/log_folder.h"
#include "tools/check-logs/module_replay.h"

#include <string>
#include <vector>

// An entry per listed one, in its order; an entry the listing already left out is not read.
void ReadLogs(const std::string& folder, const std::vector<ListedEntry>& listed, const ModuleReplay& module,
              CheckedContest& contest);
