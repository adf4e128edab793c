#include "tools/check-logs/cross_check_index.h"

#include "tools/check-logs/call_numbers.h"
#include "tools/check-logs/parallel_for.h"

#include <algorithm>
#include <new>
#include <tuple>
#include <type_traits>

namespace {

// The line index as last key leaves no ties within a log, so the unstable std::sort still gives
// one fixed order.
bool Before(const WorkedLine& a, const WorkedLine& b) {
    return std::tie(a.worked, a.band, a.minute, a.qso) < std::tie(b.worked, b.band, b.minute, b.qso);
}

bool Before(const LineWithCall& a, const LineWithCall& b) {
    return std::tie(a.band, a.minute, a.ref.log, a.ref.qso) < std::tie(b.band, b.minute, b.ref.log, b.ref.qso);
}

}  // namespace

NumberedCalls NumberCalls(const std::vector<const SubmittedLog*>& logs) {
    NumberedCalls numbered;
    numbered.own.assign(logs.size(), -1);
    numbered.worked.resize(logs.size());
    // Room for twice as many calls as logs at first (the stations that sent none, the busted calls),
    // grown past that: a table sized by the lines was four times larger, and its look-ups slower.
    CallNumbers calls(2 * logs.size());
    for (std::size_t log = 0; log < logs.size(); ++log) {
        if (logs[log]->rejected) continue;
        numbered.own[log] = calls.NumberOf(logs[log]->call);
        std::vector<int>& worked = numbered.worked[log];
        worked.reserve(logs[log]->qsos.size());
        for (const QsoLine& qso : logs[log]->qsos) worked.push_back(calls.NumberOf(qso.call));
    }
    numbered.count = calls.Count();
    return numbered;
}

CrossCheckIndex::CrossCheckIndex(std::vector<const SubmittedLog*> logs) : CrossCheckIndex(logs, NumberCalls(logs)) {}

CrossCheckIndex::CrossCheckIndex(std::vector<const SubmittedLog*> logs, NumberedCalls calls)
    : logs_(std::move(logs)), indexes_(logs_.size()) {
    TakeNumbers(std::move(calls));
    ParallelFor(logs_.size(), [&](std::size_t log) {
        if (!logs_[log]->rejected) IndexLog(indexes_[log], *logs_[log]);
    });
    IndexByWorkedCall();
}

void CrossCheckIndex::TakeNumbers(NumberedCalls calls) {
    for (std::size_t log = 0; log < logs_.size(); ++log) {
        if (logs_[log]->rejected) continue;
        indexes_[log].own = calls.own[log];
        indexes_[log].worked = std::move(calls.worked[log]);
    }
    callCount_ = calls.count;
    logOfCall_.assign(callCount_, kNoLog);
    for (int log = static_cast<int>(logs_.size()) - 1; log >= 0; --log)
        if (!logs_[log]->rejected) logOfCall_[indexes_[log].own] = log;  // two logs of one call: the first is found
}

void CrossCheckIndex::IndexLog(LogIndex& index, const SubmittedLog& log) {
    const std::size_t count = log.qsos.size();
    index.byCall.resize(count);
    for (std::size_t qso = 0; qso < count; ++qso) {
        const QsoLine& line = log.qsos[qso];
        // A log sends one exchange line after line: a new entry only where it changes.
        if (index.sent.empty() || index.sent.back().first != line.sentName ||
            index.sent.back().second != line.sentNumber)
            index.sent.emplace_back(line.sentName, line.sentNumber);
        const int sent = static_cast<int>(index.sent.size()) - 1;
        index.byCall[qso] = {CheckedMinute(log, line), index.worked[qso], line.band, static_cast<int>(qso), sent};
    }
    std::sort(index.byCall.begin(), index.byCall.end(),
              [](const WorkedLine& a, const WorkedLine& b) { return Before(a, b); });
    // A dupe repeats the first line in log order of its (call, band) run. Other-band lines are
    // marked by band, so a run is all of them or none, and their verdict comes before this rule.
    index.firstOnBand.resize(count);
    for (std::size_t begin = 0, end; begin < count; begin = end) {
        int first = index.byCall[begin].qso;
        for (end = begin + 1; end < count && index.byCall[end].worked == index.byCall[begin].worked &&
                              index.byCall[end].band == index.byCall[begin].band;
             ++end)
            first = std::min(first, index.byCall[end].qso);
        for (std::size_t i = begin; i < end; ++i) index.firstOnBand[index.byCall[i].qso] = first;
    }
}

// Every line of every log, grouped by its worked call (counted, then placed), each group sorted.
// The calls are placed in kPlacingParts ranges at once, each range's lines by a thread of their own.
void CrossCheckIndex::IndexByWorkedCall() {
    constexpr int kPlacingParts = 16;
    groupStart_.assign(callCount_ + 1, 0);
    for (std::size_t log = 0; log < logs_.size(); ++log)
        for (const int worked : indexes_[log].worked) ++groupStart_[worked + 1];
    for (int call = 0; call < callCount_; ++call) groupStart_[call + 1] += groupStart_[call];
    static_assert(std::is_trivially_destructible<LineWithCall>::value, "the lines are never destroyed one by one");
    withCallStorage_.reset(new unsigned char[groupStart_[callCount_] * sizeof(LineWithCall)]);
    withCall_ = reinterpret_cast<LineWithCall*>(withCallStorage_.get());
    ParallelFor(kPlacingParts, [&](std::size_t part) {
        const int first = static_cast<int>(part * callCount_ / kPlacingParts);
        const int last = static_cast<int>((part + 1) * callCount_ / kPlacingParts);
        std::vector<int> next(groupStart_.begin() + first, groupStart_.begin() + last);
        for (std::size_t log = 0; log < logs_.size(); ++log) {
            const LogIndex& index = indexes_[log];
            for (std::size_t qso = 0; qso < index.worked.size(); ++qso) {
                const int worked = index.worked[qso];
                if (worked < first || worked >= last) continue;
                const QsoLine& line = logs_[log]->qsos[qso];
                new (withCall_ + next[worked - first]++) LineWithCall{
                    CheckedMinute(*logs_[log], line), line.band, {static_cast<int>(log), static_cast<int>(qso)}};
            }
        }
    });
    onlyLogWith_.assign(callCount_, kNoLog);
    ParallelFor(static_cast<std::size_t>(callCount_), [&](std::size_t call) {
        LineWithCall* first = withCall_ + groupStart_[call];
        LineWithCall* last = withCall_ + groupStart_[call + 1];
        std::sort(first, last, [](const LineWithCall& a, const LineWithCall& b) { return Before(a, b); });
        if (first == last) return;
        onlyLogWith_[call] = first->ref.log;
        for (const LineWithCall* line = first; line != last; ++line)
            if (line->ref.log != first->ref.log) onlyLogWith_[call] = kSeveralLogs;
    });
}

LineRange<WorkedLine> CrossCheckIndex::LinesOf(int log, int worked, int band) const {
    const std::vector<WorkedLine>& lines = indexes_[log].byCall;
    // Minute, line and exchange in the key are fillers, since the comparison ignores them. That is
    // valid because (worked, band) leads the sort order; with no match both ends of the range are
    // equal.
    return std::equal_range(lines.data(), lines.data() + lines.size(), WorkedLine{0, worked, band, 0, 0},
                            [](const WorkedLine& a, const WorkedLine& b) {
                                return std::tie(a.worked, a.band) < std::tie(b.worked, b.band);
                            });
}

LineRange<LineWithCall> CrossCheckIndex::LinesWith(int worked, int band) const {
    const LineWithCall* first = withCall_ + groupStart_[worked];
    const LineWithCall* last = withCall_ + groupStart_[worked + 1];
    return std::equal_range(first, last, LineWithCall{0, band, {}},
                            [](const LineWithCall& a, const LineWithCall& b) { return a.band < b.band; });
}
