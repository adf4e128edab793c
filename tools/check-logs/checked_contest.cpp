#include "tools/check-logs/checked_contest.h"

std::string CheckedContest::BandName(int band) const {
    return band >= 0 && band < static_cast<int>(bandNames.size()) ? bandNames[band] : "no contest band";
}

std::vector<const SubmittedLog*> SubmittedLogs(const CheckedContest& contest) {
    std::vector<const SubmittedLog*> logs;
    logs.reserve(contest.entries.size());
    // Points into contest.entries, so adding or removing entries may leave these pointers
    // dangling.
    for (const ContestEntry& entry : contest.entries) logs.push_back(&entry.submitted);
    return logs;
}

std::size_t LogsTakingPart(const CheckedContest& contest) {
    std::size_t taking = 0;
    for (const ContestEntry& entry : contest.entries) taking += entry.TakesPart();
    return taking;
}

std::size_t CheckedLines(const CheckedContest& contest) {
    std::size_t lines = 0;
    // Lines that TakeQsoLines turned away are not in submitted.qsos, so this total can be below
    // QsoLinesRead.
    for (const ContestEntry& entry : contest.entries) lines += entry.submitted.qsos.size();
    return lines;
}

std::size_t QsoLinesRead(const CheckedContest& contest) {
    std::size_t lines = 0;
    for (const ContestEntry& entry : contest.entries) lines += entry.qsoLinesRead;
    return lines;
}

VerdictCounts CountVerdicts(const std::vector<QsoVerdict>& verdicts) {
    VerdictCounts counts;
    for (const QsoVerdict& verdict : verdicts) {
        const VerdictSpelling& spelling = SpellingOf(verdict.verdict);
        // The enum value is the index, so verdicts must run from 0 to kVerdictCount - 1.
        ++counts.byVerdict[static_cast<std::size_t>(verdict.verdict)];
        counts.counted += spelling.counts;
        counts.listed += Listed(spelling);
    }
    return counts;
}

void PlaceEntries(CheckedContest& contest) {
    std::vector<ContestEntry*> taking;
    std::vector<PlacedEntry> placed;
    for (ContestEntry& entry : contest.entries) {
        entry.places = Places();
        if (!entry.TakesPart()) continue;
        taking.push_back(&entry);
        placed.push_back({entry.checked.score, entry.category.category});
    }
    const std::vector<Places> places = PlacesOf(placed);
    for (std::size_t i = 0; i < taking.size(); ++i) taking[i]->places = places[i];
}
