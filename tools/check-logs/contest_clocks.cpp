#include "tools/check-logs/contest_clocks.h"

#include "tools/check-logs/clock_offset.h"
#include "tools/check-logs/parallel_for.h"

#include <vector>

void FindClockOffsets(CheckedContest& contest, bool correct) {
    // Every line of a log that takes part counts, its dupes and other-band lines too.
    std::vector<ContestEntry*> taking;
    std::vector<ClockLog> logs;
    for (ContestEntry& entry : contest.entries) {
        entry.clock = ClockEstimate();
        entry.submitted.clockOffset = 0;
        if (entry.TakesPart()) taking.push_back(&entry);
    }
    logs.resize(taking.size());
    ParallelFor(taking.size(), [&](std::size_t i) {
        logs[i].call = taking[i]->call;
        logs[i].lines.reserve(taking[i]->submitted.qsos.size());
        for (const QsoLine& line : taking[i]->submitted.qsos)
            logs[i].lines.push_back({line.call, line.band, line.minute});
    });
    const ClockIndex index(logs);
    ParallelFor(taking.size(), [&](std::size_t i) { taking[i]->clock = index.EstimateOf(i); });
    contest.clocksCorrected = correct;
    if (correct)
        for (ContestEntry* entry : taking) entry->submitted.clockOffset = entry->clock.offset;
}
