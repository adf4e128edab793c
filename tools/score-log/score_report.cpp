#include "tools/score-log/score_report.h"

#include "resources/version.h"

namespace {

constexpr char kBandRow[] = "%-11s %6ld %6ld %7ld %10ld";
constexpr char kBandHeading[] = "%-11s %6s %6s %7s %10s";
constexpr char kOtherBandColumn[] = " %10ld";  // only for an entry with QSOs on other bands
constexpr char kOtherBandHeading[] = " %10s";

// Buckets are numbered with the contest bands first; an index past the last band name stands for
// QSOs on no contest band.
std::string BucketName(const ReplayResult& replay, std::size_t bucket) {
    return bucket < replay.bandNames.size() ? replay.bandNames[bucket] : "out-of-band";
}

void PrintClaim(const ScoreReport& report, FILE* out) {
    const CabrilloLog& log = *report.log;
    if (log.claimedScoreLine == 0) {
        std::fprintf(out, "Claimed in the log: nothing (no CLAIMED-SCORE)\n");
    } else if (!log.hasClaimedScore) {
        std::fprintf(out, "Claimed in the log: '%s', not a whole number\n", log.claimedScoreText.c_str());
    } else if (log.claimedScore == report.score) {
        std::fprintf(out, "Claimed in the log: %lld, agrees\n", log.claimedScore);
    } else {
        std::fprintf(out, "Claimed in the log: %lld, does NOT agree (off by %lld)\n", log.claimedScore,
                     log.claimedScore - report.score);
    }
}

void PrintDupes(const ScoreReport& report, FILE* out) {
    const ReplayResult& replay = *report.replay;
    std::fprintf(out, "\nDupes: %zu (no points, no multiplier)\n", replay.dupeQsos.size());
    // A long log has tens of thousands: each line put together and written whole, since the C
    // library's formatting hands every character to the stream on its own.
    std::string line;
    for (const DupeQso& dupe : replay.dupeQsos) {
        // The bucket can lie past the band names, so it is tested before it is used as an index.
        const bool onBand = dupe.bucket < replay.bandNames.size();
        line.assign("  ").append(report.logPath).append(":").append(std::to_string(dupe.line)).append(": ");
        line.append(dupe.call).append(" again on ");
        line.append(onBand ? replay.bandNames[dupe.bucket] : std::string("no contest band"));
        line.append(", first worked at line ").append(std::to_string(dupe.firstLine)).append("\n");
        std::fwrite(line.data(), 1, line.size(), out);
    }
}

void PrintOtherBand(const ScoreReport& report, FILE* out) {
    const ReplayResult& replay = *report.replay;
    if (replay.otherBandQsos.empty()) return;
    std::fprintf(out, "\nOther band: %zu (the entry is %s: not counted, no points, no multiplier)\n",
                 replay.otherBandQsos.size(), CategoryName(report.category.category.band));
    std::string line;
    for (const OtherBandQso& qso : replay.otherBandQsos) {
        line.assign("  ").append(report.logPath).append(":").append(std::to_string(qso.line)).append(": ");
        line.append(qso.call).append(" on ").append(BucketName(replay, qso.bucket)).append("\n");
        std::fwrite(line.data(), 1, line.size(), out);
    }
}

void PrintBandTable(const ScoreReport& report, FILE* out) {
    const bool otherBand = report.bands.back().otherBand != 0;
    std::fprintf(out, kBandHeading, "Band", "QSOs", "Dupes", "Points", "New mults");
    if (otherBand) std::fprintf(out, kOtherBandHeading, "Other band");
    std::fputc('\n', out);
    for (const html::BandRow& row : report.bands) {
        std::fprintf(out, kBandRow, row.band.c_str(), row.qsos, row.dupes, row.points, row.multipliers);
        if (otherBand) std::fprintf(out, kOtherBandColumn, row.otherBand);
        std::fputc('\n', out);
    }
    std::fprintf(out, "New mults: the multipliers first worked on that band (a call counts once, on its first band)\n");
}

void PrintDifferences(const ScoreReport& report, FILE* out) {
    const std::vector<FillInDifference>& differences = report.replay->differences;
    std::fprintf(out, "\nFill-in check: %zu QSOs where the fill-in from an earlier QSO differs from the log\n",
                 differences.size());
    // With 7 differences and no --all-fill-ins, 5 are listed and the tail says 2 more. With 3, the
    // loop ends at the list's own size and no tail follows.
    const std::size_t shown = report.allDifferences ? differences.size() : kDifferencesShown;
    for (std::size_t i = 0; i < differences.size() && i < shown; ++i) {
        const FillInDifference& difference = differences[i];
        std::fprintf(out, "  %s:%d: %s logged %s %s, fill-in gave %s %s\n", report.logPath.c_str(), difference.line,
                     difference.call.c_str(), difference.loggedName.c_str(), difference.loggedNumber.c_str(),
                     difference.filledName.c_str(), difference.filledNumber.c_str());
    }
    // This test also keeps the unsigned subtraction below from wrapping when fewer exist than the
    // limit.
    if (differences.size() > shown)
        std::fprintf(out, "  ... and %zu more (--all-fill-ins shows them all, as do --json FILE and --html FILE)\n",
                     differences.size() - shown);
}

}  // namespace

std::vector<html::BandRow> BandRows(const ReplayResult& replay, const std::vector<long>& newMultipliers) {
    std::vector<html::BandRow> rows;
    html::BandRow total;
    total.band = "Total";
    total.contestBand = false;
    for (std::size_t bucket = 0; bucket < replay.qsos.size(); ++bucket) {
        const bool contestBand = bucket < replay.bandNames.size();
        const html::BandRow row{BucketName(replay, bucket),
                                replay.qsos[bucket],
                                replay.points[bucket],
                                bucket < newMultipliers.size() ? newMultipliers[bucket] : 0,
                                contestBand,
                                replay.dupes[bucket],
                                bucket < replay.otherBand.size() ? replay.otherBand[bucket] : 0};
        total.qsos += row.qsos;
        total.dupes += row.dupes;
        total.otherBand += row.otherBand;
        total.points += row.points;
        total.multipliers += row.multipliers;
        rows.push_back(row);
    }
    rows.push_back(total);
    return rows;
}

void PrintReport(const ScoreReport& report, FILE* out) {
    const std::string& fullName = report.log->name;
    const std::string station = report.callSign + (fullName.empty() ? "" : ", " + fullName);
    std::fprintf(out, "%s score of %s (%s), %ld QSOs (score-log " TORVANE_VERSION ")\n", report.contestName.c_str(),
                 report.logPath.c_str(), station.c_str(), report.bands.back().qsos);
    std::fprintf(out, "Operator %s %s: %s\n", report.operatorName.c_str(), report.operatorNumber.c_str(),
                 report.operatorHow.c_str());
    std::fprintf(out, "Category: %s\n\n", CategoryText(report.category.category).c_str());
    PrintBandTable(report, out);

    std::fprintf(out, "\nTotals: %ld multipliers, %ld points\n", report.multipliers, report.points);
    std::fprintf(out, "Score: %lld\n", report.score);
    PrintClaim(report, out);
    PrintDupes(report, out);
    PrintOtherBand(report, out);
    PrintDifferences(report, out);
    std::fprintf(out, "Skipped lines: %zu bad (reported on stderr), %d X-QSO\n", report.badLines.size(),
                 report.log->skippedXQsos);
}

// An empty list still prints a line, so the report states that there were no warnings.
void PrintWarnings(const ScoreReport& report, FILE* out) {
    if (report.warnings.empty()) {
        std::fprintf(out, "\nWarnings: none\n");
        return;
    }
    std::fprintf(out, "\nWarnings: %zu\n", report.warnings.size());
    for (const html::LogWarning& warning : report.warnings)
        std::fprintf(out, "  %s:%d: %s\n", report.logPath.c_str(), warning.line, warning.text.c_str());
}
