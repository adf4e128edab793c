#include "tools/score-log/score_report.h"

namespace {
constexpr int kMultiplierColumn = 1;  // the score display column the module titles and counts in

void PrintRow(FILE* out, const std::string& band, long qsos, long points, long multipliers) {
    std::fprintf(out, "%-11s %6ld %7ld %6ld\n", band.c_str(), qsos, points, multipliers);
}
}  // namespace

void PrintReport(const ScoreReport& report, FILE* out) {
    const ReplayResult& replay = *report.replay;
    long qsos = 0;
    for (long count : replay.qsos) qsos += count;
    const std::string station =
        report.callSign + (report.operatorFullName.empty() ? "" : ", " + report.operatorFullName);
    std::fprintf(out, "%s score of %s (%s), %ld QSOs\n", report.contestName.c_str(), report.logPath.c_str(),
                 station.c_str(), qsos);
    std::fprintf(out, "Operator %s %s: %s\n\n", report.operatorName.c_str(), report.operatorNumber.c_str(),
                 report.operatorHow.c_str());

    const std::string multTitle = report.display->ColumnTitle(kMultiplierColumn, "Mults");
    std::fprintf(out, "%-11s %6s %7s %6s\n", "Band", "QSOs", "Points", multTitle.c_str());
    long points = 0, gained = 0;
    for (std::size_t bucket = 0; bucket < replay.qsos.size(); ++bucket) {
        const bool onBand = bucket < replay.bandNames.size();
        const long multipliers = report.display->Cell(static_cast<int>(bucket), kMultiplierColumn);
        PrintRow(out, onBand ? replay.bandNames[bucket] : "out-of-band", replay.qsos[bucket], replay.points[bucket],
                 multipliers);
        points += replay.points[bucket];
        gained += multipliers;
    }
    PrintRow(out, "Total", qsos, points, gained);

    std::fprintf(out, "\nTotals: %ld multipliers, %ld points\n", report.multipliers, report.points);
    std::fprintf(out, "Claimed score: %ld\n", report.score);
    if (report.hasClaimedScore) {
        if (report.claimedScore == report.score)
            std::fprintf(out, "The log's CLAIMED-SCORE %lld agrees.\n", report.claimedScore);
        else
            std::fprintf(out, "The log's CLAIMED-SCORE %lld does NOT agree (off by %lld).\n", report.claimedScore,
                         report.claimedScore - report.score);
    }

    std::fprintf(out, "\nFill-in check: %zu QSOs where the fill-in from an earlier QSO differs from the log\n",
                 replay.differences.size());
    for (std::size_t i = 0; i < replay.differences.size() && i < kDifferencesShown; ++i) {
        const FillInDifference& difference = replay.differences[i];
        std::fprintf(out, "  %s:%d: %s logged %s %s, fill-in gave %s %s\n", report.logPath.c_str(), difference.line,
                     difference.call.c_str(), difference.loggedName.c_str(), difference.loggedNumber.c_str(),
                     difference.filledName.c_str(), difference.filledNumber.c_str());
    }
    if (replay.differences.size() > kDifferencesShown)
        std::fprintf(out, "  ... and %zu more\n", replay.differences.size() - kDifferencesShown);
    std::fprintf(out, "Skipped lines: %zu bad (reported on stderr), %d X-QSO\n", report.badLines, report.skippedXQsos);
}
