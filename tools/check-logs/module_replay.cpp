#include "tools/check-logs/module_replay.h"

#include "hostsim/karvcore/karvcore_standin.h"
#include "tools/host_side/band_row_display.h"
#include "tools/host_side/host_score.h"
#include "tools/host_side/memory_host_log.h"
#include "tools/host_side/system_message.h"

ModuleReplay::~ModuleReplay() { KarvcoreSetScoreDisplay(nullptr); }

ExchangeCapacity ModuleReplay::Capacity() const {
    return {module_.Fields().name.Capacity(), module_.Fields().number.Capacity()};
}

bool ModuleReplay::Score(const ContestEntry& entry, const std::vector<QsoVerdict>& verdicts, CheckedTotals& totals,
                         std::string& error) {
    // The host log and the display outlive the object, which holds on to both.
    HostLog hostLog;
    BandRowDisplay display;
    KarvcoreSetScoreDisplay(&display);
    bool scored = false;
    {
        HostedContest hosted;
        const HRESULT created = module_.NewContest(hosted);
        IContest* contest = hosted.contest.Get();
        if (!hosted.Complete()) {
            error = "the contest module could not be created with IContestTotals and IContestReport (" +
                    HresultText(created) + ")";
        } else {
            contest->AttachHost(&hostLog);
            hosted.report->SetOwnCall(entry.call.c_str());
            contest->ResetScore();
            // Each line's points, as the module's total rose with it: the band table's per band.
            totals.qsoPoints.assign(entry.submitted.qsos.size(), 0);
            std::int32_t multipliers = 0, points = 0;
            for (std::size_t i = 0; i < entry.submitted.qsos.size(); ++i) {
                const QsoLine& line = entry.submitted.qsos[i];
                ::LoggedQso qso;
                HostLog::Prepare(qso, line.call, line.band, line.line);
                module_.Fields().name.Write(qso.exchange, line.name);
                module_.Fields().number.Write(qso.exchange, line.number);
                if (!Counts(verdicts[i].verdict)) qso.record.status = UbnLetter(verdicts[i].verdict);
                contest->AddQso(&hostLog.Append(qso).record);
                const std::int32_t before = points;
                hosted.totals->GetTotals(&multipliers, &points);
                totals.qsoPoints[i] = points - before;
            }
            hosted.totals->GetTotals(&totals.multipliers, &totals.points);
            hosted.report->GetScore(&totals.moduleScore);
            totals.score = ScoreShown(totals.multipliers, totals.points, totals.moduleScore);
            scored = true;
        }
    }
    KarvcoreSetScoreDisplay(nullptr);
    return scored;
}
