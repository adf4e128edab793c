#include "tools/host_side/log_replay.h"
#include "tools/host_side/host_score.h"
#include "tools/host_side/message_text.h"

#include "tools/host_side/dupe_sheet.h"
#include "tools/host_side/other_band.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// The first call seen with each multiplier key; a different call with the same key is noted once.
class CallKeys {
public:
    void Enter(const std::string& call, int line, std::vector<SharedCallKey>& shared) {
        const auto [owner, first] = owners_.try_emplace(call.substr(0, kCallKeyLength), call, line);
        if (first || owner->second.call == call || !noted_.insert(call).second) return;
        shared.push_back({line, owner->second.line, call, owner->second.call});
    }

private:
    struct Owner {
        Owner(std::string c, int l) : call(std::move(c)), line(l) {}
        std::string call;
        int line;
    };
    std::unordered_map<std::string, Owner> owners_;
    std::unordered_set<std::string> noted_;
};

}  // namespace

int BandIndexOf(const BandEntry* bands, long kilohertz) {
    int index = 0;
    for (; bands[index].name != nullptr; ++index) {
        const long long tenHertz = static_cast<long long>(kilohertz) * 100;
        if (kilohertz >= 0 && bands[index].lowEdge <= tenHertz && tenHertz <= bands[index].highEdge) return index;
    }
    return index;
}

void ReplayLog(const HostedModule& module, const HostedContest& hosted, const CabrilloLog& log, BandCategory entryBand,
               HostLog& hostLog, ReplayResult& result) {
    IContest* contest = hosted.contest.Get();
    const BandEntry* bands = module.Bands();
    const ExchangeField &name = module.Fields().name, &number = module.Fields().number;
    for (const BandEntry* band = bands; band->name != nullptr; ++band) result.bandNames.push_back(band->name);
    const std::size_t buckets = result.bandNames.size() + 1;
    result.qsos.assign(buckets, 0);
    result.dupes.assign(buckets, 0);
    result.points.assign(buckets, 0);
    result.otherBand.assign(buckets, 0);
    // Every QSO on no contest band gets the same index, so they count as one band for dupes.
    std::vector<int> lineBands;
    lineBands.reserve(log.qsos.size());
    for (const CabrilloQso& qso : log.qsos) lineBands.push_back(BandIndexOf(bands, qso.kilohertz));
    const std::vector<bool> otherBand = OtherBandLines(entryBand, result.bandNames, lineBands);

    hostLog.Reserve(log.qsos.size());
    result.sources.reserve(log.qsos.size());
    DupeSheet dupeSheet;
    CallKeys callKeys;
    std::unordered_set<std::string> withoutMultiplier;
    std::int32_t multipliers = 0, inBandPoints = 0;
    for (std::size_t i = 0; i < log.qsos.size(); ++i) {
        const CabrilloQso& qso = log.qsos[i];
        const std::string call(qso.call), loggedName(qso.name), loggedNumber(qso.number);
        const ExchangeField* tooLong = !name.Holds(loggedName)       ? &name
                                       : !number.Holds(loggedNumber) ? &number
                                                                     : nullptr;
        if (tooLong != nullptr) {
            result.problems.push_back(
                {qso.line,
                 ReceivedTooLong(tooLong->title, tooLong == &name ? loggedName : loggedNumber, tooLong->Capacity())});
            continue;
        }
        const int band = lineBands[i];
        LoggedQso entry;
        HostLog::Prepare(entry, call, band, qso.line);
        // Off the entry's band a QSO is other band, never a dupe: it takes no place in the dupe sheet.
        const int firstLine = otherBand[i] ? 0 : dupeSheet.Enter(call, band, qso.line);
        if (otherBand[i]) entry.record.status = kOtherBandStatus;
        if (firstLine != 0) entry.record.status = kDupeStatus;

        // The operator types the call: the module may fill in the name and number.
        std::int32_t verdict = 0;
        char message[kCheckMessageSize] = "";
        contest->CheckEntry(&entry.record, kCallSignColumnOffset, &verdict, kCheckCallSign, message);
        const std::string filledName = name.Read(entry.exchange), filledNumber = number.Read(entry.exchange);
        if ((!filledName.empty() || !filledNumber.empty()) &&
            (filledName != loggedName || filledNumber != loggedNumber))
            result.differences.push_back({qso.line, call, loggedName, loggedNumber, filledName, filledNumber});

        // Then the exchange as the log holds it, and the QSO goes into the log and the score.
        name.Write(entry.exchange, loggedName);
        number.Write(entry.exchange, loggedNumber);
        LoggedQso& kept = hostLog.Append(entry);
        result.sources.push_back(&qso);
        contest->AddQso(&kept.record);

        const std::size_t bucket = static_cast<std::size_t>(band) < buckets ? band : buckets - 1;
        ++result.qsos[bucket];
        if (otherBand[i]) {
            ++result.otherBand[bucket];
            result.otherBandQsos.push_back({qso.line, call, bucket});
            continue;
        }
        if (firstLine != 0) {
            ++result.dupes[bucket];
            result.dupeQsos.push_back({qso.line, firstLine, call, bucket});
            continue;
        }
        callKeys.Enter(call, qso.line, result.sharedKeys);

        // The points as the module counts them: a QSO on no contest band brings none.
        std::int32_t nowMultipliers = 0, nowPoints = 0;
        hosted.totals->GetTotals(&nowMultipliers, &nowPoints);
        result.points[bucket] += nowPoints - inBandPoints;
        inBandPoints = nowPoints;
        // The entry check called the call a new multiplier, yet AddQso counted none: no room left.
        if (verdict == 1 && nowMultipliers == multipliers && withoutMultiplier.insert(call).second) {
            if (result.fullTable.firstLine == 0) result.fullTable = {qso.line, call, 0};
            ++result.fullTable.calls;
        }
        multipliers = nowMultipliers;
        // The score after this QSO, as the host shows it: the reports chart it over the contest.
        std::int32_t score = 0;
        hosted.report->GetScore(&score);
        result.counted.push_back({&qso, bucket, nowMultipliers, ScoreShown(nowMultipliers, nowPoints, score)});
    }
}
