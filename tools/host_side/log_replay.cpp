#include "tools/host_side/log_replay.h"
#include "tools/host_side/host_score.h"
#include "tools/host_side/message_text.h"

#include "host/guids.h"
#include "tools/host_side/com_ptr.h"
#include "tools/host_side/dupe_sheet.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace {

// The place of a column in the exchange buffer, found by its title in the module's table.
struct Field {
    int offset = -1, width = 0;
    const char* title = "";
    bool Found() const { return offset >= 0 && width > 0 && offset + width <= kExchangeExtent; }
    std::string Read(const char* exchange) const {
        return std::string(exchange + offset, strnlen(exchange + offset, width));
    }
    // The text and its NUL, as the operator would type it into the field.
    void Write(char* exchange, const std::string& text) const {
        std::memcpy(exchange + offset, text.c_str(), text.size() + 1);
    }
    bool Holds(const std::string& text) const { return text.size() < static_cast<std::size_t>(width); }
};

Field FindField(const ColumnEntry* columns, const char* title) {
    Field field;
    field.title = title;
    for (const ColumnEntry* column = columns; column->title != nullptr; ++column)
        if (std::strcmp(column->title, title) == 0) {
            field.offset = column->offset;
            field.width = column->width;
        }
    return field;
}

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

bool ReplayLog(IContest* contest, const CabrilloLog& log, HostLog& hostLog, ReplayResult& result, std::string& error) {
    const BandEntry* bands = nullptr;
    const ColumnEntry* columns = nullptr;
    contest->GetContestInfo(&bands, &columns, nullptr);
    ComPtr<IContestTotals> totals;
    ComPtr<IContestReport> report;
    if (bands == nullptr || columns == nullptr ||
        FAILED(contest->QueryInterface(IID_IContestTotals, totals.OutVoid())) ||
        FAILED(contest->QueryInterface(IID_IContestReport, report.OutVoid()))) {
        error = "the module gives no band or column table, or no IContestTotals or IContestReport";
        return false;
    }
    const Field name = FindField(columns, "NAME"), number = FindField(columns, "ID/SPC");
    if (!name.Found() || !number.Found()) {
        error = "the module's column table has no NAME and ID/SPC fields inside the exchange buffer";
        return false;
    }

    for (const BandEntry* band = bands; band->name != nullptr; ++band) result.bandNames.push_back(band->name);
    const std::size_t buckets = result.bandNames.size() + 1;
    result.qsos.assign(buckets, 0);
    result.dupes.assign(buckets, 0);
    result.points.assign(buckets, 0);

    hostLog.Reserve(log.qsos.size());
    result.sources.reserve(log.qsos.size());
    DupeSheet dupeSheet;
    CallKeys callKeys;
    std::unordered_set<std::string> withoutMultiplier;
    std::int32_t multipliers = 0, inBandPoints = 0;
    for (const CabrilloQso& qso : log.qsos) {
        const std::string call(qso.call), loggedName(qso.name), loggedNumber(qso.number);
        const Field* tooLong = !name.Holds(loggedName) ? &name : !number.Holds(loggedNumber) ? &number : nullptr;
        if (tooLong != nullptr) {
            result.problems.push_back({qso.line, std::string("bad QSO line: received ") + tooLong->title + " '" +
                                                     ShortField(tooLong == &name ? loggedName : loggedNumber) +
                                                     "' is longer than " + std::to_string(tooLong->width - 1) +
                                                     " characters"});
            continue;
        }
        // Every QSO on no contest band gets the same index, so they count as one band for dupes.
        const int band = BandIndexOf(bands, qso.kilohertz);
        LoggedQso entry;
        HostLog::Prepare(entry, call, band, qso.line);
        const int firstLine = dupeSheet.Enter(call, band, qso.line);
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
        if (firstLine != 0) {
            ++result.dupes[bucket];
            result.dupeQsos.push_back({qso.line, firstLine, call, bucket});
            continue;
        }
        callKeys.Enter(call, qso.line, result.sharedKeys);

        // The points as the module counts them: a QSO on no contest band brings none.
        std::int32_t nowMultipliers = 0, nowPoints = 0;
        totals->GetTotals(&nowMultipliers, &nowPoints);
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
        report->GetScore(&score);
        result.counted.push_back({&qso, bucket, nowMultipliers, ScoreShown(nowMultipliers, nowPoints, score)});
    }
    return true;
}
