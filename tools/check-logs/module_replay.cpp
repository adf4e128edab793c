#include "tools/check-logs/module_replay.h"

#include "host/guids.h"
#include "hostsim/karvcore/karvcore.h"
#include "tools/host_side/host_log.h"
#include "tools/host_side/host_score.h"
#include "tools/host_side/score_display.h"

#include <cstdio>
#include <cstring>

namespace {

std::string Hex(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

}  // namespace

ModuleReplay::~ModuleReplay() { KarvcoreSetScoreDisplay(nullptr); }

bool ModuleReplay::Open(std::string& error, bool& notRegistered) {
    notRegistered = false;
    // The factory once: a contest object per log costs no registry look-up then.
    const HRESULT found =
        CoGetClassObject(CLSID_TorvaneContest, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory_.OutVoid());
    if (FAILED(found) || !factory_) {
        notRegistered = found == REGDB_E_CLASSNOTREG;
        error = notRegistered
                    ? "the contest module is not registered (" + Hex(found) + "); register it with regsvr32 torvane.dll"
                    : "the contest module could not be loaded (" + Hex(found) + ")";
        return false;
    }
    const HRESULT created = factory_->CreateInstance(nullptr, IID_IContest, tables_.OutVoid());
    if (FAILED(created) || !tables_) {
        error = "the contest module could not be created (" + Hex(created) + ")";
        return false;
    }
    const ColumnEntry* columns = nullptr;
    tables_->GetContestInfo(&bands_, &columns, &displayName_);
    if (bands_ == nullptr || columns == nullptr || displayName_ == nullptr) {
        error = "the module gives no band or column table, or no name";
        return false;
    }
    for (const ColumnEntry* column = columns; column->title != nullptr; ++column) {
        Field* field = std::strcmp(column->title, "NAME") == 0     ? &name_
                       : std::strcmp(column->title, "ID/SPC") == 0 ? &number_
                                                                   : nullptr;
        if (field != nullptr) *field = {column->offset, column->width};
    }
    for (const Field& field : {name_, number_})
        if (field.offset < 0 || field.width < 1 || field.offset + field.width > kExchangeExtent) {
            error = "the module's column table has no NAME and ID/SPC fields inside the exchange buffer";
            return false;
        }
    return true;
}

ExchangeCapacity ModuleReplay::Capacity() const {
    return {static_cast<std::size_t>(name_.width - 1), static_cast<std::size_t>(number_.width - 1)};
}

bool ModuleReplay::Score(const ContestEntry& entry, const std::vector<QsoVerdict>& verdicts, CheckedTotals& totals,
                         std::string& error) {
    // The host log and the display outlive the object, which holds on to both.
    HostLog hostLog;
    BandRowDisplay display;
    KarvcoreSetScoreDisplay(&display);
    bool scored = false;
    {
        ComPtr<IContest> contest;
        ComPtr<IContestTotals> contestTotals;
        ComPtr<IContestReport> report;
        const HRESULT created = factory_->CreateInstance(nullptr, IID_IContest, contest.OutVoid());
        if (SUCCEEDED(created) && contest) {
            contest->QueryInterface(IID_IContestTotals, contestTotals.OutVoid());
            contest->QueryInterface(IID_IContestReport, report.OutVoid());
        }
        if (!contestTotals || !report) {
            error =
                "the contest module could not be created with IContestTotals and IContestReport (" + Hex(created) + ")";
        } else {
            contest->AttachHost(&hostLog);
            report->SetOwnCall(entry.call.c_str());
            contest->ResetScore();
            for (std::size_t i = 0; i < entry.submitted.qsos.size(); ++i) {
                const QsoLine& line = entry.submitted.qsos[i];
                ::LoggedQso qso;
                HostLog::Prepare(qso, line.call, line.band, line.line);
                std::memcpy(qso.exchange + name_.offset, line.name.c_str(), line.name.size() + 1);
                std::memcpy(qso.exchange + number_.offset, line.number.c_str(), line.number.size() + 1);
                if (!Counts(verdicts[i].verdict)) qso.record.status = UbnLetter(verdicts[i].verdict);
                contest->AddQso(&hostLog.Append(qso).record);
            }
            contestTotals->GetTotals(&totals.multipliers, &totals.points);
            report->GetScore(&totals.moduleScore);
            totals.score = ScoreShown(totals.multipliers, totals.points, totals.moduleScore);
            scored = true;
        }
    }
    KarvcoreSetScoreDisplay(nullptr);
    return scored;
}
