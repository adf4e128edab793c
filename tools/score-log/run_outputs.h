// The files one run of score-log writes (the state file, the log sheet, the JSON and HTML reports),
// replaced together as one set: a run that fails or is killed leaves all of them from the run before,
// or all from this one. The journal lies beside the first of them; a later run naming any of them
// completes (or undoes) a switch that a killed run left, before it writes anything.
#pragma once

#include "tools/host_side/output_set.h"

#include <string>
#include <vector>

class RunOutputs {
public:
    // The outputs named on the command line, in order; empty ones are not named.
    explicit RunOutputs(std::vector<std::string> paths);

    // What earlier runs left about these outputs, settled, and this run's journal begun. False with
    // `error` set when another run is writing them, or a left switch cannot be completed.
    bool Begin(std::string& error);
    bool Any() const { return !paths_.empty(); }
    OutputSet& Set() { return set_; }

private:
    bool SettleEarlierRuns(std::string& error);

    std::vector<std::string> paths_;  // full paths
    std::wstring ownJournal_;
    OutputSet set_;
};
