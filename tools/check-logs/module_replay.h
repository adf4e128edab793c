// The checked score of a log, from the registered module itself, so that the checked score can
// never follow other rules than the operators' logger: a new contest object per log, made by the
// class factory of CLSID_TorvaneContest, with a host log and a score display attached, then
// ResetScore and every QSO line handed to AddQso in log order. Kept QSOs (uniques too) go with the
// status that counts; dupes marked D and the removed ones with their letter, which do not count.
#pragma once

#include "host/contest_interfaces.h"
#include "tools/check-logs/check_input.h"
#include "tools/check-logs/contest_entry.h"
#include "tools/host_side/hosted_module.h"

#include <string>
#include <vector>

class ModuleReplay {
public:
    ModuleReplay() = default;
    ModuleReplay(const ModuleReplay&) = delete;
    ModuleReplay& operator=(const ModuleReplay&) = delete;
    ~ModuleReplay();

    // With COM initialised on this thread: the module, whose tables are constant while the DLL
    // stays loaded. False with `error` set when it cannot be used; `notRegistered` tells whether
    // that is because it is not registered.
    bool Open(std::string& error, bool& notRegistered) { return module_.Open(error, notRegistered); }

    const BandEntry* Bands() const { return module_.Bands(); }
    const char* DisplayName() const { return module_.DisplayName(); }
    ExchangeCapacity Capacity() const;

    // Scores the entry's QSO lines, one verdict each, through a contest object of their own, and
    // keeps what each line brought to the points.
    bool Score(const ContestEntry& entry, const std::vector<QsoVerdict>& verdicts, CheckedTotals& totals,
               std::string& error);

private:
    HostedModule module_;
};
