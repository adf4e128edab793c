// What the cross-check looks lines up in, built once over every log that takes part: each log's own
// lines by (call worked, band), for "B's lines with A on this band"; and the lines of every log by
// worked call, for "the logs that worked A on this band". Calls are numbers (call_numbers.h); a
// look-up is a binary search in a log's few hundred lines or in one call's lines, never a scan of
// the other logs. Built on every core; read from any number of threads at once.
#pragma once

#include "tools/check-logs/submitted_log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// A log's line as the log's own index holds it: sorted by (call worked, band, minute, line), so
// that the log's lines with one call on one band lie together and in time order.
struct WorkedLine {
    std::int64_t minute;  // as the cross-check compares it (CheckedMinute)
    int worked, band;
    int qso;
    int sent;  // into the log's sent exchanges
};

// A line of any log with a given worked call, in the index of that call: sorted by (band, minute,
// log, line).
struct LineWithCall {
    std::int64_t minute;  // as the cross-check compares it
    int band;
    QsoRef ref;
};

// What the index knows of one log that takes part, built from its lines alone.
struct LogIndex {
    int own = -1;                  // its call's number
    std::vector<int> worked;       // by line: the worked call's number
    std::vector<int> firstOnBand;  // by line: the log's first line with the call on the band
    std::vector<WorkedLine> byCall;
    std::vector<std::pair<std::string_view, std::string_view>> sent;  // its sent exchanges, as they change
};

// Every call in the logs that take part, numbered once (call_numbers.h): what the index knows calls
// by. Only the logs' calls are read, and whether they are rejected, so the numbering may run beside
// whatever changes the rest of them (the clock offsets).
struct NumberedCalls {
    std::vector<int> own;                  // by log: its call's number; -1 for a rejected log
    std::vector<std::vector<int>> worked;  // by log, by line: the worked call's number
    int count = 0;
};
NumberedCalls NumberCalls(const std::vector<const SubmittedLog*>& logs);

template <typename Line>
using LineRange = std::pair<const Line*, const Line*>;

class CrossCheckIndex {
public:
    static constexpr int kNoLog = -1, kSeveralLogs = -2;

    // The logs must outlive the index.
    explicit CrossCheckIndex(std::vector<const SubmittedLog*> logs);
    // With the logs' calls numbered already.
    CrossCheckIndex(std::vector<const SubmittedLog*> logs, NumberedCalls calls);

    std::size_t LogCount() const { return logs_.size(); }
    const SubmittedLog& Log(int log) const { return *logs_[log]; }
    // Empty for a rejected log.
    const LogIndex& Of(int log) const { return indexes_[log]; }
    // The log that call sent, or kNoLog.
    int LogOfCall(int call) const { return logOfCall_[call]; }
    // The one log with a line with the call, kNoLog or kSeveralLogs.
    int OnlyLogWith(int call) const { return onlyLogWith_[call]; }

    // The lines of `log` with `worked` on `band`, in time order.
    LineRange<WorkedLine> LinesOf(int log, int worked, int band) const;
    // The lines of every log with `worked` on `band`, in time order.
    LineRange<LineWithCall> LinesWith(int worked, int band) const;

private:
    void TakeNumbers(NumberedCalls calls);
    static void IndexLog(LogIndex& index, const SubmittedLog& log);
    void IndexByWorkedCall();

    const std::vector<const SubmittedLog*> logs_;
    std::vector<LogIndex> indexes_;  // by log; empty for a rejected one
    int callCount_ = 0;
    std::vector<int> logOfCall_;   // by call
    std::vector<int> groupStart_;  // by call: where its lines begin in withCall_; one more at the end
    // The lines of every log, by worked call, each made in its place once: the storage is left
    // untouched until then, so that its first touch is spread over the threads that place them.
    std::unique_ptr<unsigned char[]> withCallStorage_;
    LineWithCall* withCall_ = nullptr;
    std::vector<int> onlyLogWith_;  // by call
};
