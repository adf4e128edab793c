#include "tools/check-logs/cross_check.h"

#include "tools/check-logs/parallel_for.h"

#include <algorithm>
#include <utility>

namespace {

std::int64_t Distance(std::int64_t a, std::int64_t b) { return a < b ? b - a : a - b; }

// Of the lines of one band in time order, those within the window around `minute`.
template <typename Line>
LineRange<Line> Window(LineRange<Line> lines, std::int64_t minute) {
    const Line* first = std::lower_bound(lines.first, lines.second, minute - kMatchWindowMinutes,
                                         [](const Line& line, std::int64_t value) { return line.minute < value; });
    const Line* last = std::upper_bound(first, lines.second, minute + kMatchWindowMinutes,
                                        [](std::int64_t value, const Line& line) { return value < line.minute; });
    return {first, last};
}

// Of lines in time order, the one nearest `minute`: on a tie the earlier, then the first in order.
template <typename Line, typename Accept>
const Line* Nearest(LineRange<Line> lines, std::int64_t minute, Accept accept) {
    const Line* best = nullptr;
    for (const Line* line = lines.first; line != lines.second; ++line) {
        if (!accept(*line)) continue;
        if (best == nullptr || Distance(line->minute, minute) < Distance(best->minute, minute)) best = line;
    }
    return best;
}

std::vector<const SubmittedLog*> Pointers(const std::vector<SubmittedLog>& logs) {
    std::vector<const SubmittedLog*> pointers;
    pointers.reserve(logs.size());
    for (const SubmittedLog& log : logs) pointers.push_back(&log);
    return pointers;
}

}  // namespace

CrossCheck::CrossCheck(std::vector<const SubmittedLog*> logs) : index_(std::move(logs)) {}

CrossCheck::CrossCheck(const std::vector<SubmittedLog>& logs) : index_(Pointers(logs)) {}

CrossCheck::CrossCheck(std::vector<const SubmittedLog*> logs, NumberedCalls calls)
    : index_(std::move(logs), std::move(calls)) {}

std::vector<QsoVerdict> CrossCheck::Verdicts(std::size_t logIndex) const {
    const int log = static_cast<int>(logIndex);
    const SubmittedLog& submitted = index_.Log(log);
    if (submitted.rejected) return {};
    const LogIndex& index = index_.Of(log);
    std::vector<QsoVerdict> verdicts(submitted.qsos.size());
    for (int qso = 0; qso < static_cast<int>(submitted.qsos.size()); ++qso) {
        const QsoLine& line = submitted.qsos[qso];
        const int worked = index.worked[qso];
        QsoVerdict& verdict = verdicts[qso];
        if (line.otherBand) {
            verdict = {Verdict::kOtherBand, {}, false};
        } else if (index.firstOnBand[qso] != qso) {
            verdict = {Verdict::kDupe, {log, index.firstOnBand[qso]}, false};
        } else if (worked == index.own) {
            verdict = {Verdict::kNotInLog, {}, true};
        } else if (index_.LogOfCall(worked) >= 0) {
            verdict = Matched(index.own, line, CheckedMinute(submitted, line), index_.LogOfCall(worked));
        } else {
            verdict = Unmatched(log, index.own, line, CheckedMinute(submitted, line), worked);
        }
    }
    return verdicts;
}

std::vector<std::vector<QsoVerdict>> CrossCheck::AllVerdicts() const {
    std::vector<std::vector<QsoVerdict>> verdicts(index_.LogCount());
    ParallelFor(verdicts.size(), [&](std::size_t log) { verdicts[log] = Verdicts(log); });
    return verdicts;
}

// The worked call sent a log: its line with us on the band nearest in time decides.
QsoVerdict CrossCheck::Matched(int own, const QsoLine& line, std::int64_t minute, int theirLog) const {
    const WorkedLine* match = Nearest(Window(index_.LinesOf(theirLog, own, line.band), minute), minute,
                                      [](const WorkedLine&) { return true; });
    if (match == nullptr) return {Verdict::kNotInLog, {}, false};
    const auto& sent = index_.Of(theirLog).sent[match->sent];
    const bool same = sent.first == line.name && sent.second == line.number;
    return {same ? Verdict::kKept : Verdict::kBustedExchange, {theirLog, match->qso}, false};
}

// The worked call sent no log: a call one edit away that logged us near then, else unique or kept.
QsoVerdict CrossCheck::Unmatched(int log, int own, const QsoLine& line, std::int64_t minute, int worked) const {
    const LineWithCall* near =
        Nearest(Window(index_.LinesWith(own, line.band), minute), minute, [&](const LineWithCall& candidate) {
            return candidate.ref.log != log && OneEditApart(index_.Log(candidate.ref.log).call, line.call);
        });
    if (near != nullptr) return {Verdict::kBustedCall, near->ref, false};
    return {index_.OnlyLogWith(worked) == log ? Verdict::kUnique : Verdict::kKept, {}, false};
}

bool OneEditApart(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) std::swap(a, b);
    if (a.size() == b.size()) {
        int differences = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differences += a[i] != b[i];
        return differences == 1;
    }
    if (a.size() != b.size() + 1) return false;
    // The longer call with one character left out: skip the first difference, the rest must agree.
    std::size_t i = 0;
    while (i < b.size() && a[i] == b[i]) ++i;
    return a.substr(i + 1) == b.substr(i);
}
