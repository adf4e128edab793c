#include "tools/check-logs/cross_check.h"

#include "tools/check-logs/parallel_for.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

// A 64-bit finaliser: neighbouring values land far apart, so linear probing stays short.
std::uint64_t Scramble(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// FNV-1a, then scrambled: a call is a few bytes.
std::uint64_t HashOf(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return Scramble(hash);
}

// Every distinct call in the logs that take part gets a small number once, 0, 1, 2, ..., so that
// what is known of a call is an array element. Open addressing; a call that fits is kept in its
// slot, so that a look-up touches one slot and not the log's text as well.
class CallNumbers {
public:
    explicit CallNumbers(std::size_t expected) {
        std::size_t size = 16;
        while (size < 2 * expected) size *= 2;
        slots_.resize(size);
        mask_ = size - 1;
    }

    int NumberOf(std::string_view call) {
        const std::uint64_t hash = HashOf(call);
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.number < 0) {
                slot.hash = hash;
                slot.number = static_cast<int>(calls_.size());
                slot.length = static_cast<std::uint8_t>(call.size() <= sizeof slot.text ? call.size() : 0xFF);
                if (slot.length != 0xFF) std::memcpy(slot.text, call.data(), call.size());
                calls_.push_back(call);
                if (2 * calls_.size() > slots_.size()) Grow();
                return static_cast<int>(calls_.size()) - 1;
            }
            if (slot.hash == hash && Holds(slot, call)) return slot.number;
        }
    }
    int Count() const { return static_cast<int>(calls_.size()); }

private:
    struct Slot {
        std::uint64_t hash = 0;
        int number = -1;          // -1: empty
        std::uint8_t length = 0;  // of the call kept in text; 0xFF: too long, see calls_
        char text[19] = {};
    };

    bool Holds(const Slot& slot, std::string_view call) const {
        if (slot.length == 0xFF) return calls_[slot.number] == call;
        return slot.length == call.size() && std::memcmp(slot.text, call.data(), call.size()) == 0;
    }

    void Grow() {
        std::vector<Slot> larger(slots_.size() * 2);
        mask_ = larger.size() - 1;
        for (const Slot& slot : slots_) {
            if (slot.number < 0) continue;
            std::size_t i = slot.hash & mask_;
            while (larger[i].number >= 0) i = (i + 1) & mask_;
            larger[i] = slot;
        }
        slots_.swap(larger);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<std::string_view> calls_;
};

std::int64_t Distance(std::int64_t a, std::int64_t b) { return a < b ? b - a : a - b; }

// A log's line as the log's own index holds it: sorted by (call worked, band, minute, line), so
// that the log's lines with one call on one band lie together and in time order.
struct WorkedLine {
    std::int64_t minute;
    int worked, band;
    int qso;
    int sent;  // into the log's sent exchanges
};

bool Before(const WorkedLine& a, const WorkedLine& b) {
    return std::tie(a.worked, a.band, a.minute, a.qso) < std::tie(b.worked, b.band, b.minute, b.qso);
}

// A line of any log with a given worked call, in the index of that call: sorted by (band, minute,
// log, line).
struct LineWithCall {
    std::int64_t minute;
    int band;
    QsoRef ref;
};

bool Before(const LineWithCall& a, const LineWithCall& b) {
    return std::tie(a.band, a.minute, a.ref.log, a.ref.qso) < std::tie(b.band, b.minute, b.ref.log, b.ref.qso);
}

// Of the lines [first, last) of one band in time order, those within the window around `minute`.
template <typename Line>
std::pair<const Line*, const Line*> Window(const Line* first, const Line* last, std::int64_t minute) {
    first = std::lower_bound(first, last, minute - kMatchWindowMinutes,
                             [](const Line& line, std::int64_t value) { return line.minute < value; });
    last = std::upper_bound(first, last, minute + kMatchWindowMinutes,
                            [](std::int64_t value, const Line& line) { return value < line.minute; });
    return {first, last};
}

// Of lines in time order, the one nearest `minute`: on a tie the earlier, then the first in order.
template <typename Line, typename Accept>
const Line* Nearest(std::pair<const Line*, const Line*> lines, std::int64_t minute, Accept accept) {
    const Line* best = nullptr;
    for (const Line* line = lines.first; line != lines.second; ++line) {
        if (!accept(*line)) continue;
        if (best == nullptr || Distance(line->minute, minute) < Distance(best->minute, minute)) best = line;
    }
    return best;
}

constexpr int kNoLog = -1, kSeveralLogs = -2;

// What the check knows of one log that takes part, built from its lines alone.
struct LogIndex {
    int own = -1;                  // its call's number
    std::vector<int> worked;       // by line: the worked call's number
    std::vector<int> firstOnBand;  // by line: the log's first line with the call on the band
    std::vector<WorkedLine> byCall;
    std::vector<std::pair<std::string_view, std::string_view>> sent;  // its sent exchanges, as they change
};

// The matching as joins over two kinds of index: each log's own lines by (call worked, band), for
// "B's lines with A on this band"; and the lines of every log by worked call, for "the logs that
// worked A on this band". Calls are numbers; a look-up is a binary search in a log's few hundred
// lines or in one call's lines, never a scan of the other logs. Each log's index and each log's
// verdicts are built side by side on every core.
class CrossChecker {
public:
    // Builds the indexes, on every core.
    explicit CrossChecker(std::vector<const SubmittedLog*> logs) : logs_(std::move(logs)), indexes_(logs_.size()) {
        NumberCalls();
        ParallelFor(logs_.size(), [&](std::size_t log) {
            if (!logs_[log]->rejected) IndexLog(indexes_[log], *logs_[log]);
        });
        IndexByWorkedCall();
    }

    // A log's verdicts, one per line; none for a rejected log. From any thread.
    std::vector<QsoVerdict> Verdicts(std::size_t log) const {
        return logs_[log]->rejected ? std::vector<QsoVerdict>() : CheckLog(static_cast<int>(log));
    }

private:
    void NumberCalls() {
        std::size_t lines = 0;
        for (const SubmittedLog* log : logs_)
            if (!log->rejected) lines += log->qsos.size();
        CallNumbers calls(logs_.size() + lines / 8);
        for (std::size_t log = 0; log < logs_.size(); ++log) {
            if (logs_[log]->rejected) continue;
            LogIndex& index = indexes_[log];
            index.own = calls.NumberOf(logs_[log]->call);
            index.worked.reserve(logs_[log]->qsos.size());
            for (const QsoLine& qso : logs_[log]->qsos) index.worked.push_back(calls.NumberOf(qso.call));
        }
        callCount_ = calls.Count();
        logOfCall_.assign(callCount_, kNoLog);
        for (int log = static_cast<int>(logs_.size()) - 1; log >= 0; --log)
            if (!logs_[log]->rejected) logOfCall_[indexes_[log].own] = log;  // two logs of one call: the first is found
    }

    static void IndexLog(LogIndex& index, const SubmittedLog& log) {
        const std::size_t count = log.qsos.size();
        index.byCall.resize(count);
        for (std::size_t qso = 0; qso < count; ++qso) {
            const QsoLine& line = log.qsos[qso];
            // A log sends one exchange line after line: a new entry only where it changes.
            if (index.sent.empty() || index.sent.back().first != line.sentName ||
                index.sent.back().second != line.sentNumber)
                index.sent.emplace_back(line.sentName, line.sentNumber);
            const int sent = static_cast<int>(index.sent.size()) - 1;
            index.byCall[qso] = {line.minute, index.worked[qso], line.band, static_cast<int>(qso), sent};
        }
        std::sort(index.byCall.begin(), index.byCall.end(),
                  [](const WorkedLine& a, const WorkedLine& b) { return Before(a, b); });
        // A dupe repeats the first line in log order of its (call, band) run.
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
    void IndexByWorkedCall() {
        groupStart_.assign(callCount_ + 1, 0);
        for (std::size_t log = 0; log < logs_.size(); ++log)
            for (const int worked : indexes_[log].worked) ++groupStart_[worked + 1];
        for (int call = 0; call < callCount_; ++call) groupStart_[call + 1] += groupStart_[call];
        withCall_.resize(groupStart_[callCount_]);
        std::vector<int> next(groupStart_.begin(), groupStart_.end() - 1);
        for (std::size_t log = 0; log < logs_.size(); ++log) {
            const LogIndex& index = indexes_[log];
            for (std::size_t qso = 0; qso < index.worked.size(); ++qso) {
                const QsoLine& line = logs_[log]->qsos[qso];
                withCall_[next[index.worked[qso]]++] = {
                    line.minute, line.band, {static_cast<int>(log), static_cast<int>(qso)}};
            }
        }
        onlyLogWith_.assign(callCount_, kNoLog);
        ParallelFor(static_cast<std::size_t>(callCount_), [&](std::size_t call) {
            LineWithCall* first = withCall_.data() + groupStart_[call];
            LineWithCall* last = withCall_.data() + groupStart_[call + 1];
            std::sort(first, last, [](const LineWithCall& a, const LineWithCall& b) { return Before(a, b); });
            if (first == last) return;
            onlyLogWith_[call] = first->ref.log;
            for (const LineWithCall* line = first; line != last; ++line)
                if (line->ref.log != first->ref.log) onlyLogWith_[call] = kSeveralLogs;
        });
    }

    std::vector<QsoVerdict> CheckLog(int log) const {
        const SubmittedLog& submitted = *logs_[log];
        const LogIndex& index = indexes_[log];
        std::vector<QsoVerdict> verdicts(submitted.qsos.size());
        for (int qso = 0; qso < static_cast<int>(submitted.qsos.size()); ++qso) {
            const QsoLine& line = submitted.qsos[qso];
            const int worked = index.worked[qso];
            QsoVerdict& verdict = verdicts[qso];
            if (index.firstOnBand[qso] != qso) {
                verdict = {Verdict::kDupe, {log, index.firstOnBand[qso]}, false};
            } else if (worked == index.own) {
                verdict = {Verdict::kNotInLog, {}, true};
            } else if (logOfCall_[worked] >= 0) {
                verdict = Matched(index.own, line, logOfCall_[worked]);
            } else {
                verdict = Unmatched(log, index.own, line, worked);
            }
        }
        return verdicts;
    }

    // The worked call sent a log: its line with us on the band nearest in time decides.
    QsoVerdict Matched(int own, const QsoLine& line, int theirLog) const {
        const LogIndex& theirs = indexes_[theirLog];
        const auto run =
            std::equal_range(theirs.byCall.data(), theirs.byCall.data() + theirs.byCall.size(),
                             WorkedLine{0, own, line.band, 0, 0}, [](const WorkedLine& a, const WorkedLine& b) {
                                 return std::tie(a.worked, a.band) < std::tie(b.worked, b.band);
                             });
        const WorkedLine* match = Nearest(Window<WorkedLine>(run.first, run.second, line.minute), line.minute,
                                          [](const WorkedLine&) { return true; });
        if (match == nullptr) return {Verdict::kNotInLog, {}, false};
        const auto& sent = theirs.sent[match->sent];
        const bool same = sent.first == line.name && sent.second == line.number;
        return {same ? Verdict::kKept : Verdict::kBustedExchange, {theirLog, match->qso}, false};
    }

    // The worked call sent no log: a call one edit away that logged us near then, else unique or kept.
    QsoVerdict Unmatched(int log, int own, const QsoLine& line, int worked) const {
        const LineWithCall* first = withCall_.data() + groupStart_[own];
        const LineWithCall* last = withCall_.data() + groupStart_[own + 1];
        const auto band =
            std::equal_range(first, last, LineWithCall{0, line.band, {}},
                             [](const LineWithCall& a, const LineWithCall& b) { return a.band < b.band; });
        const LineWithCall* near =
            Nearest(Window<LineWithCall>(band.first, band.second, line.minute), line.minute,
                    [&](const LineWithCall& candidate) {
                        return candidate.ref.log != log && OneEditApart(logs_[candidate.ref.log]->call, line.call);
                    });
        if (near != nullptr) return {Verdict::kBustedCall, near->ref, false};
        return {onlyLogWith_[worked] == log ? Verdict::kUnique : Verdict::kKept, {}, false};
    }

    const std::vector<const SubmittedLog*> logs_;
    std::vector<LogIndex> indexes_;  // by log; empty for a rejected one
    int callCount_ = 0;
    std::vector<int> logOfCall_;          // by call: the log that call sent, or kNoLog
    std::vector<int> groupStart_;         // by call: where its lines begin in withCall_; one more at the end
    std::vector<LineWithCall> withCall_;  // the lines of every log, by worked call
    std::vector<int> onlyLogWith_;        // by call: the one log with a line with it, kNoLog, kSeveralLogs
};

}  // namespace

struct ContestCheck::Matcher {
    CrossChecker checker;
};

ContestCheck::ContestCheck(std::vector<const SubmittedLog*> logs)
    : matcher_(new Matcher{CrossChecker(std::move(logs))}) {}

ContestCheck::~ContestCheck() = default;

std::vector<QsoVerdict> ContestCheck::Verdicts(std::size_t log) const { return matcher_->checker.Verdicts(log); }

std::vector<std::vector<QsoVerdict>> CrossCheck(const std::vector<SubmittedLog>& logs) {
    std::vector<const SubmittedLog*> pointers;
    pointers.reserve(logs.size());
    for (const SubmittedLog& log : logs) pointers.push_back(&log);
    const ContestCheck check(std::move(pointers));
    std::vector<std::vector<QsoVerdict>> verdicts(logs.size());
    ParallelFor(logs.size(), [&](std::size_t log) { verdicts[log] = check.Verdicts(log); });
    return verdicts;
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
