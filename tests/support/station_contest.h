// A small contest whose station reports have something in every section: K1A (every category
// tag, one of them unknown; an earlier file superseded) with each kind of verdict, multipliers
// lost and lines in other logs that concern it; K2B without a category or a claim and with its
// clock 30 minutes behind; K3C, a single-band entry with a line on no contest band. The totals
// are set as the module would give them: one point for each counted QSO on a contest band.
#pragma once

#include "tests/support/submitted_contest.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace station_contest {

inline std::string Qso(const char* frequency, const char* date, const char* time, const char* from, const char* sent,
                       const char* call, const char* received) {
    return std::string("QSO: ") + frequency + " CW " + date + " " + time + " " + from + " " + sent + " " + call + " " +
           received;
}

constexpr char kDay[] = "2026-12-16";
constexpr char kNextDay[] = "2026-12-17";

inline std::vector<LogFile> Logs() {
    return {
        {"K1A.log",
         LogText("K1A", {"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: ALL", "CATEGORY-POWER: QRO",
                         "CLAIMED-SCORE: 99", Qso("14025", kDay, "1300", "K1A", "ANN 11", "K2B", "BOB 0357"),
                         Qso("14030", kDay, "1310", "K1A", "ANN 11", "K2B", "BOB 0357"),
                         Qso("7025", kDay, "1320", "K1A", "ANN 11", "K2B", "BOB 0357"),
                         Qso("21025", kDay, "1330", "K1A", "ANN 11", "K2B", "BOB 0357"),
                         Qso("14035", kDay, "1340", "K1A", "ANN 11", "K1A", "ANN 11"),
                         Qso("14040", kDay, "1400", "K1A", "ANN 11", "K2X", "BOB 0357"),
                         Qso("14045", kDay, "1410", "K1A", "ANN 11", "K3C", "CAL 34"),
                         Qso("14050", kDay, "1420", "K1A", "ANN 11", "K9Z", "ZED 99"),
                         Qso("14050", kDay, "1430", "K1A", "ANN 11", "W1ABCDEFGHIJKL", "ZED 99"),
                         Qso("10105", kNextDay, "0005", "K1A", "ANN 11", "K3C", "CAL 33"),
                         Qso("28025", kNextDay, "0010", "K1A", "ANN 11", "K2B", "BOB 0357")}),
         true, 2},
        {"K2B.log", LogText("K2B", {Qso("14025", kDay, "1301", "K2B", "BOB 0357", "K1A", "ANN 11"),
                                    Qso("7025", kDay, "1350", "K2B", "BOB 0357", "K1A", "ANN 11"),
                                    Qso("14040", kDay, "1401", "K2B", "BOB 0357", "K1A", "ANN 11"),
                                    Qso("28025", kDay, "2355", "K2B", "BOB 0357", "K1A", "ANN 11")})},
        {"K3C.log", LogText("K3C", {"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: 20M", "CATEGORY-POWER: LOW",
                                    Qso("14045", kDay, "1411", "K3C", "CAL 33", "K1A", "ANN 11"),
                                    Qso("14046", kDay, "1412", "K3C", "CAL 33", "K1AA", "ANN 11"),
                                    Qso("18100", kNextDay, "0007", "K3C", "CAL 33", "K1A", "ANN 11")})},
        // Sent before K1A.log, which supersedes it.
        {"K1A-early.log", LogText("K1A", {Qso("14025", kDay, "1300", "K1A", "ANN 11", "K2B", "BOB 0357")}), true, 1},
    };
}

// The totals the module would give: a point for each counted QSO on a contest band, a multiplier
// for each call counted, their product.
inline std::size_t StationOf(const CheckedContest& contest, const std::string& call) {
    for (std::size_t index = 0; index < contest.entries.size(); ++index)
        if (contest.entries[index].TakesPart() && contest.entries[index].call == call) return index;
    return contest.entries.size();
}

inline void Score(CheckedContest& contest, std::size_t index) {
    ContestEntry& entry = contest.entries[index];
    CheckedTotals& totals = entry.checked;
    totals = {};
    std::vector<std::string_view> calls;
    for (std::size_t qso = 0; qso < entry.submitted.qsos.size(); ++qso) {
        const QsoLine& line = entry.submitted.qsos[qso];
        const bool counted = Counts(contest.verdicts[index][qso].verdict);
        const bool onBand = line.band < static_cast<int>(contest.bandNames.size());
        totals.qsoPoints.push_back(counted && onBand ? 1 : 0);
        totals.points += totals.qsoPoints.back();
        if (counted && std::find(calls.begin(), calls.end(), line.call) == calls.end()) calls.push_back(line.call);
    }
    totals.multipliers = static_cast<std::int32_t>(calls.size());
    totals.score = totals.moduleScore = totals.points * totals.multipliers;
}

// The contest checked as check-logs checks it; K2B's clock set off by hand (finding an offset takes
// more lines than these logs have), and the logs scored.
inline void Check(CheckedContest& contest) {
    CheckSubmitted(Logs(), contest);
    contest.entries[StationOf(contest, "K2B")].clock.offset = 30;
    for (std::size_t index = 0; index < contest.entries.size(); ++index)
        if (contest.entries[index].TakesPart()) Score(contest, index);
}

}  // namespace station_contest
