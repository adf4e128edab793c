#include "tools/host_side/log_replay.h"

#include "host/guids.h"
#include "tools/host_side/com_ptr.h"

#include <cstring>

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
    if (bands == nullptr || columns == nullptr ||
        FAILED(contest->QueryInterface(IID_IContestTotals, totals.OutVoid()))) {
        error = "the module gives no band or column table, or no IContestTotals";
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
    result.points.assign(buckets, 0);

    for (const CabrilloQso& qso : log.qsos) {
        const Field* tooLong = !name.Holds(qso.name) ? &name : !number.Holds(qso.number) ? &number : nullptr;
        if (tooLong != nullptr) {
            result.problems.push_back({qso.line, std::string("bad QSO line: received ") + tooLong->title + " '" +
                                                     (tooLong == &name ? qso.name : qso.number) + "' is longer than " +
                                                     std::to_string(tooLong->width - 1) + " characters"});
            continue;
        }
        const int band = BandIndexOf(bands, qso.kilohertz);
        LoggedQso entry;
        HostLog::Prepare(entry, qso.call, band, qso.line);

        // The operator types the call: the module may fill in the name and number.
        std::int32_t verdict = 0;
        char message[kCheckMessageSize] = "";
        contest->CheckEntry(&entry.record, kCallSignColumnOffset, &verdict, kCheckCallSign, message);
        const std::string filledName = name.Read(entry.exchange), filledNumber = number.Read(entry.exchange);
        if ((!filledName.empty() || !filledNumber.empty()) && (filledName != qso.name || filledNumber != qso.number))
            result.differences.push_back({qso.line, qso.call, qso.name, qso.number, filledName, filledNumber});

        // Then the exchange as the log holds it, and the QSO goes into the log and the score.
        name.Write(entry.exchange, qso.name);
        number.Write(entry.exchange, qso.number);
        LoggedQso& kept = hostLog.Append(entry);
        contest->AddQso(&kept.record);

        const std::size_t bucket = static_cast<std::size_t>(band) < buckets ? band : buckets - 1;
        ++result.qsos[bucket];
        if (bucket + 1 < buckets) {  // a QSO on no contest band brings no point
            std::int32_t points = 0;
            totals->GetQsoPoints(&kept.record, &points);
            result.points[bucket] += points;
        }
    }
    return true;
}
