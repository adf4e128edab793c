// The contest module as a host program holds it: the class factory of CLSID_TorvaneContest (from
// the source the program chose, module_loader.h), and contest objects made by it, each with the interfaces the host
// asks for. The module's tables (its bands, its exchange columns, its name) are read once, from the first object, and
// are constant while the DLL stays loaded. COM must be initialised on the thread.
#pragma once

#include "host/contest_interfaces.h"
#include "tools/host_side/com_ptr.h"
#include "tools/host_side/exchange_fields.h"
#include "tools/host_side/module_loader.h"

#include <string>

// One contest object and the interfaces the host uses beside IContest.
struct HostedContest {
    ComPtr<IContest> contest;
    ComPtr<IContestTotals> totals;
    ComPtr<IContestReport> report;

    bool Complete() const { return contest && totals && report; }
};

class HostedModule {
public:
    // The factory, then the first contest object, its interfaces, its tables and its exchange
    // columns. False with `error` set when the module cannot be used; `notRegistered` tells whether
    // that is because it is not registered.
    bool Open(std::string& error, bool& notRegistered);

    // A new contest object, with its interfaces when it answers them; the factory's result.
    HRESULT NewContest(HostedContest& contest) const;

    // The object Open made: a program that scores one log scores it with this one.
    const HostedContest& First() const { return first_; }
    const BandEntry* Bands() const { return bands_; }
    const char* DisplayName() const { return displayName_; }
    const ExchangeFields& Fields() const { return fields_; }

private:
    ComPtr<IClassFactory> factory_;
    HostedContest first_;
    const BandEntry* bands_ = nullptr;
    const char* displayName_ = "";
    ExchangeFields fields_;
};
