// A small contest whose station reports have something in every section: K1A (every category
// tag, one of them unknown; an earlier file superseded) with each kind of verdict, multipliers
// lost and lines in other logs that concern it; K2B without a category or a claim and with its
// clock 30 minutes behind; K3C, a single-band entry with a line on no contest band. What the
// module and the other parts of the check would fill in (category, clock, other band, points)
// is set here as they would set it: one point for each counted QSO on a contest band.
#pragma once

#include "tests/support/submitted_contest.h"
#include "tools/host_side/category.h"

#include <algorithm>
#include <cstdint>
#include <string>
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
        {"K1A.log", LogText("K1A", {"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: ALL", "CATEGORY-POWER: QRO",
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
                                    Qso("28025", kNextDay, "0010", "K1A", "ANN 11", "K2B", "BOB 0357")})},
        {"K2B.log", LogText("K2B", {Qso("14025", kDay, "1301", "K2B", "BOB 0357", "K1A", "ANN 11"),
                                    Qso("7025", kDay, "1350", "K2B", "BOB 0357", "K1A", "ANN 11"),
                                    Qso("14040", kDay, "1401", "K2B", "BOB 0357", "K1A", "ANN 11"),
                                    Qso("28025", kDay, "2355", "K2B", "BOB 0357", "K1A", "ANN 11")})},
        {"K3C.log", LogText("K3C", {"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: 20M", "CATEGORY-POWER: LOW",
                                    Qso("14045", kDay, "1411", "K3C", "CAL 33", "K1A", "ANN 11"),
                                    Qso("14046", kDay, "1412", "K3C", "CAL 33", "K1AA", "ANN 11"),
                                    Qso("18100", kNextDay, "0007", "K3C", "CAL 33", "K1A", "ANN 11")})},
    };
}

// The totals the module would give: a point for each counted QSO on a contest band, a multiplier
// for each call counted, their product.
inline void Score(CheckedContest& contest, std::size_t index) {
    ContestEntry& entry = contest.entries[index];
    CheckedTotals& totals = entry.checked;
    totals = {};
    std::vector<std::string> calls;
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

inline void Check(CheckedContest& contest) {
    CheckSubmitted(Logs(), contest);
    for (ContestEntry& entry : contest.entries)
        entry.category = ReadCategory(entry.log.categories, IsVersionTwoLog(entry.log.startOfLog));
    contest.entries[0].superseded = {"K1A-early.log"};
    contest.entries[1].clock.offset = 30;
    contest.verdicts[2][2].verdict = Verdict::kOtherBand;  // K3C's line on no contest band
    for (std::size_t index = 0; index < contest.entries.size(); ++index) Score(contest, index);
}

}  // namespace station_contest
