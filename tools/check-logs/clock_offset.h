// A log's clock offset: how many minutes its times lie behind those of the logs it worked, found
// from every QSO line whose worked station sent a log too.
//
// For each line q of log L (dupes, other-band lines and lines the check removes included) whose
// worked station W sent a log, D(q) holds t(w) - t(q) for every line w of W's log with L's call
// on q's band, at most kClockWindowMinutes away. A shift s is supported by q when some difference
// in D(q) is within kClockToleranceMinutes of s (N(s) counts those q) and matched exactly when one
// equals s (E(s)). The shift taken is the s from -120 to 120 with the largest N, then the largest
// E, then the smaller |s|, then the negative one. It is the log's offset only when it is more than
// kClockThresholdMinutes, at least kClockMinimumSupport lines support it, and they are at least
// half of the lines that have a difference at all; else the offset is 0.
//
// A positive offset means L's times are behind. Corrected, a line's time is its logged time plus
// its own log's offset (t + offset): when clocks are corrected, every time the cross-check
// compares is corrected so, on both sides of the comparison.
#pragma once

#include "tools/check-logs/call_numbers.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kClockWindowMinutes = 120;
constexpr int kClockToleranceMinutes = 2;
constexpr int kClockThresholdMinutes = 10;
constexpr int kClockMinimumSupport = 10;

// The text is the caller's; it must outlive the index.
struct ClockLine {
    std::string_view call;  // the call worked, as the cross-check compares it
    int band = 0;           // the contest band's index; every frequency on no contest band one value
    std::int64_t minute = 0;
};

struct ClockLog {
    std::string_view call;  // the log's own; the logs' calls are distinct
    std::vector<ClockLine> lines;
};

struct ClockEstimate {
    int offset = 0;   // minutes to add to the log's times; 0 when the evidence is not enough
    int shift = 0;    // the shift taken, s
    int support = 0;  // N(s)
    int matched = 0;  // the lines whose D(q) is not empty
};

// Every log's lines indexed once by (own call, worked call, band), times sorted; the estimates are
// then asked of it, from any number of threads. A log's estimate costs its lines times the lines
// found within the window. The logs must outlive the index.
class ClockIndex {
public:
    explicit ClockIndex(const std::vector<ClockLog>& logs);

    ClockEstimate EstimateOf(std::size_t log) const;

private:
    struct Entry {
        int worked;  // the worked call's log
        int band;
        std::int64_t minute;
        bool operator<(const Entry& other) const;  // by (worked, band, minute)
    };
    int LogOf(std::string_view call) const;

    const std::vector<ClockLog>& logs_;
    CallNumbers calls_;                         // the logs' calls, in log order
    std::vector<int> logOfCall_;                // by number in calls_: the first log of that call
    std::vector<std::vector<Entry>> entries_;   // per log, sorted by (worked, band, minute)
    std::vector<std::vector<int>> workedLogs_;  // per log, each line's worked call's log (-1: none), in line order
};

// Every log's estimate, in input order.
std::vector<ClockEstimate> EstimateClocks(const std::vector<ClockLog>& logs);

// The offset for the station's report: "your log's times are about 30 minutes behind the other
// logs': check the computer's clock" ("ahead of" for a negative one); "" for 0.
std::string ClockOffsetText(int offset);
