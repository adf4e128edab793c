#include "tools/check-logs/checked_contest.h"

std::string CheckedContest::BandName(int band) const {
    return band >= 0 && band < static_cast<int>(bandNames.size()) ? bandNames[band] : "no contest band";
}

VerdictCounts CountVerdicts(const std::vector<QsoVerdict>& verdicts) {
    VerdictCounts counts;
    for (const QsoVerdict& verdict : verdicts) {
        switch (verdict.verdict) {
            case Verdict::kKept: break;
            case Verdict::kDupe: ++counts.dupes; break;
            case Verdict::kNotInLog: ++counts.notInLog; break;
            case Verdict::kBustedCall: ++counts.bustedCalls; break;
            case Verdict::kBustedExchange: ++counts.bustedExchanges; break;
            case Verdict::kUnique: ++counts.uniques; break;
        }
        counts.counted += Counts(verdict.verdict);
    }
    return counts;
}
