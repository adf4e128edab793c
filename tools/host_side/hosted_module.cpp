/*
 * Opens the contest module in steps that each build on the one before: the factory, a first
 * contest object with its interfaces, its tables, then the exchange fields found in the column
 * table. The first step that fails ends Open with its own error text. NewContest makes further
 * objects from the same factory, so it needs an Open that got at least that far.
 */
#include "tools/host_side/hosted_module.h"

#include "host/guids.h"
#include "tools/host_side/system_message.h"

bool HostedModule::Open(std::string& error, bool& notRegistered) {
    // The factory once: a contest object per log costs no look-up then.
    if (!OpenContestFactory(ChosenModuleSource(), factory_.Out(), error, notRegistered)) return false;
    const HRESULT created = NewContest(first_);
    // A success code without an object counts as a failure too.
    if (FAILED(created) || !first_.contest) {
        error = "the contest module could not be created (" + HresultText(created) + ")";
        return false;
    }
    if (!first_.Complete()) {
        error = "the module does not answer IContestReport and IContestTotals";
        return false;
    }
    const ColumnEntry* columns = nullptr;
    first_.contest->GetContestInfo(&bands_, &columns, &displayName_);
    if (bands_ == nullptr || columns == nullptr || displayName_ == nullptr) {
        error = "the module gives no band or column table, or no name";
        return false;
    }
    if (!FindExchangeFields(columns, fields_)) {
        error = kNoExchangeFields;
        return false;
    }
    return true;
}

HRESULT HostedModule::NewContest(HostedContest& contest) const {
    // Cleared first, so that a reused HostedContest never pairs a new contest with an old object's
    // interfaces. A missing interface does not change the result: Complete() tells.
    contest.totals.Reset();
    contest.report.Reset();
    const HRESULT created = factory_->CreateInstance(nullptr, IID_IContest, contest.contest.OutVoid());
    if (SUCCEEDED(created) && contest.contest) {
        contest.contest->QueryInterface(IID_IContestTotals, contest.totals.OutVoid());
        contest.contest->QueryInterface(IID_IContestReport, contest.report.OutVoid());
    }
    return created;
}
