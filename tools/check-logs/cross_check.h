// The sponsor's cross-check of the submitted logs: every QSO line of every log that takes part gets
// a verdict (verdict_table.h) and the line of a log that the verdict rests on, for the report. The
// rules are here; what they look lines up in is cross_check_index.h.
#pragma once

#include "tools/check-logs/cross_check_index.h"
#include "tools/check-logs/submitted_log.h"
#include "tools/check-logs/verdict_table.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Two logs' lines of one QSO may lie this many minutes apart, both ends included; each line's time
// is CheckedMinute's, its log's clock offset added when clocks are corrected.
constexpr std::int64_t kMatchWindowMinutes = 10;

struct QsoVerdict {
    Verdict verdict = Verdict::kKept;
    // The line the verdict rests on:
    //   kDupe: the log's own first line with the call on the band;
    //   kKept when the worked call sent a log, kBustedExchange: that log's line with us nearest in
    //   time, whose sent name and number were compared;
    //   kBustedCall: the near call's line with us on the band, nearest in time;
    //   otherwise (kOtherBand among them) none.
    QsoRef evidence;
    bool ownCall = false;  // kNotInLog because the line works the log's own call
};

// The check of a whole contest: the index over every log built once, on every core, then each log's
// verdicts asked for from any number of threads at once, in any order. The logs that take part have
// distinct calls: two logs from one call are the caller's to reject. Verdicts refer to lines by
// index only; the logs must outlive the check.
class CrossCheck {
public:
    explicit CrossCheck(std::vector<const SubmittedLog*> logs);
    explicit CrossCheck(const std::vector<SubmittedLog>& logs);
    // With the logs' calls numbered already (NumberCalls).
    CrossCheck(std::vector<const SubmittedLog*> logs, NumberedCalls calls);

    // One verdict per QSO line of the log, in its order; none for a rejected log.
    std::vector<QsoVerdict> Verdicts(std::size_t log) const;
    // Every log's verdicts, one vector per input log, in input order.
    std::vector<std::vector<QsoVerdict>> AllVerdicts() const;

private:
    // `minute` is the line's time as the check compares it.
    QsoVerdict Matched(int own, const QsoLine& line, std::int64_t minute, int theirLog) const;
    QsoVerdict Unmatched(int log, int own, const QsoLine& line, std::int64_t minute, int worked) const;

    CrossCheckIndex index_;
};

// One character changed, added or left out. Equal calls are no edit apart; two neighbours
// swapped are two edits.
bool OneEditApart(std::string_view a, std::string_view b);
