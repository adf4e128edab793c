#include "tools/check-logs/station_findings.h"

#include "tools/check-logs/parallel_for.h"
#include "tools/host_side/dupe_sheet.h"
#include "tools/host_side/replay_result.h"

#include <unordered_set>

namespace {

void Tally(BandRow& row, Verdict verdict, long long points) {
    ++row.qsoLines;
    row.dupes += verdict == Verdict::kDupe;
    row.otherBand += verdict == Verdict::kOtherBand;
    row.kept += Counts(verdict);
    row.removed +=
        Listed(SpellingOf(verdict)) && !Counts(verdict) && verdict != Verdict::kDupe && verdict != Verdict::kOtherBand;
    row.points += points;
}

}  // namespace

std::array<long long, kBandColumns> BandCells(const BandRow& row) {
    return {row.qsoLines, row.dupes, row.removed, row.otherBand, row.kept, row.points};
}

std::string BandWord(const CheckedContest& contest, const ContestEntry& entry, std::size_t qso) {
    const int band = entry.submitted.qsos[qso].band;
    if (band >= 0 && band < static_cast<int>(contest.bandNames.size())) return contest.bandNames[band];
    return std::string(entry.submitted.qsos[qso].frequency);
}

bool SingleBand(const ContestEntry& entry) { return entry.category.category.band != BandCategory::kAll; }

StationFindings::StationFindings(const CheckedContest& contest) : contest_(contest) {
    for (std::size_t i = 0; i < contest.entries.size(); ++i)
        if (contest.entries[i].TakesPart()) entryOfCall_.emplace(contest.entries[i].call, i);
}

int StationFindings::EntryOf(std::string_view call) const {
    const auto found = entryOfCall_.find(call);
    return found == entryOfCall_.end() ? -1 : static_cast<int>(found->second);
}

std::vector<BandRow> StationFindings::BandTable(std::size_t index) const {
    const ContestEntry& entry = contest_.entries[index];
    const std::vector<QsoVerdict>& verdicts = contest_.verdicts[index];
    const std::size_t bands = contest_.bandNames.size();
    std::vector<BandRow> rows(bands + 1);
    for (std::size_t band = 0; band < bands; ++band) rows[band].band = contest_.bandNames[band];
    rows[bands].band = contest_.BandName(static_cast<int>(bands));
    BandRow total;
    total.band = "Total";
    for (std::size_t qso = 0; qso < verdicts.size(); ++qso) {
        const int band = entry.submitted.qsos[qso].band;
        const long long points = qso < entry.checked.qsoPoints.size() ? entry.checked.qsoPoints[qso] : 0;
        BandRow& row = rows[band >= 0 && static_cast<std::size_t>(band) < bands ? band : bands];
        Tally(row, verdicts[qso].verdict, points);
        Tally(total, verdicts[qso].verdict, points);
    }
    if (rows[bands].qsoLines == 0) rows.pop_back();
    rows.push_back(total);
    return rows;
}

std::vector<LostMultiplier> StationFindings::LostMultipliers(std::size_t index) const {
    const ContestEntry& entry = contest_.entries[index];
    const std::vector<QsoVerdict>& verdicts = contest_.verdicts[index];
    const auto keyOf = [&](std::size_t qso) { return entry.submitted.qsos[qso].call.substr(0, kCallKeyLength); };
    std::unordered_set<std::string_view> kept;
    for (std::size_t qso = 0; qso < verdicts.size(); ++qso)
        if (Counts(verdicts[qso].verdict)) kept.insert(keyOf(qso));
    std::unordered_map<std::string_view, std::size_t> claimed;  // a module key -> its place in `lost`
    std::vector<LostMultiplier> lost;
    DupeSheet claim;
    for (std::size_t qso = 0; qso < verdicts.size(); ++qso) {
        const QsoLine& line = entry.submitted.qsos[qso];
        if (claim.Enter(line.call, line.band, line.line) != 0 || kept.count(keyOf(qso)) != 0) continue;
        const auto [found, first] = claimed.try_emplace(keyOf(qso), lost.size());
        if (first) lost.push_back({std::string(line.call), {}});
        lost[found->second].qsos.push_back(qso);
    }
    return lost;
}

void StationFindings::IndexOtherLogs() const {
    // Each log's lines that show another station, found on every core (a pass over every verdict of
    // the contest, which the first report waited for), then filed under that station in log order.
    struct Shown {
        std::vector<OtherLogLine>* under;  // notInLog_ or copiedWrong_
        std::size_t station;
        OtherLogLine line;
    };
    notInLog_.assign(contest_.entries.size(), {});
    copiedWrong_.assign(contest_.entries.size(), {});
    std::vector<std::vector<Shown>> shown(contest_.verdicts.size());
    ParallelFor(contest_.verdicts.size(), [&](std::size_t other) {
        const std::vector<QsoVerdict>& verdicts = contest_.verdicts[other];
        for (std::size_t qso = 0; qso < verdicts.size(); ++qso) {
            const QsoVerdict& verdict = verdicts[qso];
            if (verdict.verdict == Verdict::kNotInLog && !verdict.ownCall) {
                const int worked = EntryOf(contest_.entries[other].submitted.qsos[qso].call);
                if (worked >= 0)
                    shown[other].push_back({notInLog_.data(), static_cast<std::size_t>(worked), {other, qso}});
            } else if (verdict.verdict == Verdict::kBustedCall && verdict.evidence.Found()) {
                shown[other].push_back(
                    {copiedWrong_.data(), static_cast<std::size_t>(verdict.evidence.log), {other, qso}});
            }
        }
    });
    for (const std::vector<Shown>& lines : shown)
        for (const Shown& line : lines) line.under[line.station].push_back(line.line);
}

const std::vector<OtherLogLine>& StationFindings::LoggedYouNotInYourLog(std::size_t entry) const {
    FileOtherLogsLines();
    return notInLog_[entry];
}

const std::vector<OtherLogLine>& StationFindings::CopiedYourCallWrong(std::size_t entry) const {
    FileOtherLogsLines();
    return copiedWrong_[entry];
}
