#include "tools/check-logs/checked_contest.h"

std::string CheckedContest::BandName(int band) const {
    return band >= 0 && band < static_cast<int>(bandNames.size()) ? bandNames[band] : "no contest band";
}

VerdictCounts CountVerdicts(const std::vector<QsoVerdict>& verdicts) {
    VerdictCounts counts;
    for (const QsoVerdict& verdict : verdicts) {
        const VerdictSpelling& spelling = SpellingOf(verdict.verdict);
        ++counts.byVerdict[static_cast<std::size_t>(verdict.verdict)];
        counts.counted += spelling.counts;
        counts.listed += Listed(spelling);
    }
    return counts;
}
