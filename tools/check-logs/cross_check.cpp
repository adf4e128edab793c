#include "tools/check-logs/cross_check.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace {

// Every call in the logs that take part gets a small number once, so the indexes key on integers.
class CallNumbers {
public:
    void Reserve(std::size_t calls) { numbers_.reserve(calls); }
    int NumberOf(std::string_view call) {
        const auto found = numbers_.find(call);
        if (found != numbers_.end()) return found->second;
        const int number = static_cast<int>(numbers_.size());
        numbers_.emplace(call, number);
        return number;
    }
    int Count() const { return static_cast<int>(numbers_.size()); }

private:
    std::unordered_map<std::string_view, int> numbers_;
};

// Three numbers that one join matches on: (log that holds the line, call it worked, band) for
// "B's lines with A on this band", or (call worked, band, 0) for every log's lines with A on a band.
struct JoinKey {
    std::uint32_t first, second, third;
    bool operator==(const JoinKey& other) const {
        return first == other.first && second == other.second && third == other.third;
    }
    bool operator<(const JoinKey& other) const {
        if (first != other.first) return first < other.first;
        if (second != other.second) return second < other.second;
        return third < other.third;
    }
};

// A 64-bit finaliser: neighbouring numbers land far apart, so linear probing stays short.
std::uint64_t Scramble(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t HashOf(const JoinKey& key) {
    return Scramble((std::uint64_t{key.first} << 32 | key.second) ^ Scramble(key.third));
}

struct TimedLine {
    std::int64_t minute;
    QsoRef ref;
};

// Lines grouped by their join key, each group in time order (lines of one minute in log order, then
// line order: what breaks ties between equally near lines). A group is found through an
// open-addressing hash table, so a look-up costs the same however many lines there are.
class TimeIndex {
public:
    void Reserve(std::size_t lines) { pending_.reserve(lines); }
    void Add(const JoinKey& key, const TimedLine& line) { pending_.push_back({key, line}); }

    void Finish() {
        std::sort(pending_.begin(), pending_.end(), [](const KeyedLine& a, const KeyedLine& b) {
            if (!(a.key == b.key)) return a.key < b.key;
            if (a.line.minute != b.line.minute) return a.line.minute < b.line.minute;
            if (a.line.ref.log != b.line.ref.log) return a.line.ref.log < b.line.ref.log;
            return a.line.ref.qso < b.line.ref.qso;
        });
        std::size_t groups = 0;
        for (std::size_t i = 0; i < pending_.size(); ++i) groups += i == 0 || !(pending_[i].key == pending_[i - 1].key);
        std::size_t size = 16;
        while (size < 2 * groups) size *= 2;  // at most half full
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        lines_.resize(pending_.size());
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            lines_[i] = pending_[i].line;
            Slot& slot = slots_[SlotOf(pending_[i].key)];
            if (slot.begin < 0) slot = {pending_[i].key, static_cast<int>(i), static_cast<int>(i)};
            ++slot.end;
        }
        pending_.clear();
        pending_.shrink_to_fit();
    }

    // The key's lines within the window around `minute`, in time order.
    std::pair<const TimedLine*, const TimedLine*> Near(const JoinKey& key, std::int64_t minute) const {
        const Slot& slot = slots_[SlotOf(key)];
        if (slot.begin < 0) return {nullptr, nullptr};
        const TimedLine* first = lines_.data() + slot.begin;
        const TimedLine* last = lines_.data() + slot.end;
        first = std::lower_bound(first, last, minute - kMatchWindowMinutes,
                                 [](const TimedLine& line, std::int64_t value) { return line.minute < value; });
        last = std::upper_bound(first, last, minute + kMatchWindowMinutes,
                                [](std::int64_t value, const TimedLine& line) { return value < line.minute; });
        return {first, last};
    }

private:
    struct KeyedLine {
        JoinKey key;
        TimedLine line;
    };
    struct Slot {
        JoinKey key{};
        int begin = -1;  // -1: an empty slot; else the group is lines_[begin, end)
        int end = -1;
    };

    // The key's slot, or the empty slot where it would go.
    std::size_t SlotOf(const JoinKey& key) const {
        for (std::size_t i = HashOf(key) & mask_;; i = (i + 1) & mask_)
            if (slots_[i].begin < 0 || slots_[i].key == key) return i;
    }

    std::vector<KeyedLine> pending_;
    std::vector<TimedLine> lines_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

std::int64_t Distance(std::int64_t a, std::int64_t b) { return a < b ? b - a : a - b; }

// Of lines in time order, the one nearest `minute`: on a tie the earlier, then the first added.
template <typename Accept>
const TimedLine* Nearest(std::pair<const TimedLine*, const TimedLine*> lines, std::int64_t minute, Accept accept) {
    const TimedLine* best = nullptr;
    for (const TimedLine* line = lines.first; line != lines.second; ++line) {
        if (!accept(*line)) continue;
        if (best == nullptr || Distance(line->minute, minute) < Distance(best->minute, minute)) best = line;
    }
    return best;
}

// Which logs have a line with a call: the first one, and whether there is another.
struct Loggers {
    int first = -1;
    bool more = false;
};

JoinKey KeyOf(int first, int second, int third = 0) {
    return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(third)};
}

class CrossChecker {
public:
    explicit CrossChecker(const std::vector<SubmittedLog>& logs) : logs_(logs) {}

    std::vector<std::vector<QsoVerdict>> Run() {
        Index();
        std::vector<std::vector<QsoVerdict>> verdicts(logs_.size());
        for (std::size_t log = 0; log < logs_.size(); ++log)
            if (!logs_[log].rejected) verdicts[log] = CheckLog(static_cast<int>(log));
        return verdicts;
    }

private:
    void Index() {
        std::size_t lines = 0;
        for (const SubmittedLog& log : logs_)
            if (!log.rejected) lines += log.qsos.size();
        calls_.Reserve(logs_.size() + lines / 8);
        ownNumbers_.assign(logs_.size(), -1);
        workedNumbers_.assign(logs_.size(), {});
        for (std::size_t log = 0; log < logs_.size(); ++log) {
            if (logs_[log].rejected) continue;
            ownNumbers_[log] = calls_.NumberOf(logs_[log].call);
            workedNumbers_[log].reserve(logs_[log].qsos.size());
            for (const LoggedQso& qso : logs_[log].qsos) workedNumbers_[log].push_back(calls_.NumberOf(qso.call));
        }
        logOfCall_.assign(calls_.Count(), -1);
        for (int log = static_cast<int>(logs_.size()) - 1; log >= 0; --log)
            if (!logs_[log].rejected) logOfCall_[ownNumbers_[log]] = log;  // two logs of one call: the first is found

        loggers_.assign(calls_.Count(), Loggers{});
        byLog_.Reserve(lines);
        byWorked_.Reserve(lines);
        for (int log = 0; log < static_cast<int>(logs_.size()); ++log) {
            if (logs_[log].rejected) continue;
            for (int qso = 0; qso < static_cast<int>(logs_[log].qsos.size()); ++qso) {
                const LoggedQso& line = logs_[log].qsos[qso];
                const int worked = workedNumbers_[log][qso];
                byLog_.Add(KeyOf(ownNumbers_[log], worked, line.band), {line.minute, {log, qso}});
                byWorked_.Add(KeyOf(worked, line.band), {line.minute, {log, qso}});
                Loggers& loggers = loggers_[worked];
                if (loggers.first < 0)
                    loggers.first = log;
                else if (loggers.first != log)
                    loggers.more = true;
            }
        }
        byLog_.Finish();
        byWorked_.Finish();
    }

    // For each line, the log's first line with the same call on the same band: itself unless a dupe.
    std::vector<int> FirstOnBand(int log) {
        const std::vector<LoggedQso>& qsos = logs_[log].qsos;
        byCallAndBand_.clear();
        for (int qso = 0; qso < static_cast<int>(qsos.size()); ++qso)
            byCallAndBand_.push_back({KeyOf(workedNumbers_[log][qso], qsos[qso].band), qso});
        std::sort(byCallAndBand_.begin(), byCallAndBand_.end(), [](const auto& a, const auto& b) {
            return a.first == b.first ? a.second < b.second : a.first < b.first;
        });
        std::vector<int> first(qsos.size());
        for (std::size_t i = 0; i < byCallAndBand_.size(); ++i) {
            const bool repeated = i > 0 && byCallAndBand_[i].first == byCallAndBand_[i - 1].first;
            first[byCallAndBand_[i].second] = repeated ? first[byCallAndBand_[i - 1].second] : byCallAndBand_[i].second;
        }
        return first;
    }

    std::vector<QsoVerdict> CheckLog(int log) {
        const SubmittedLog& submitted = logs_[log];
        const int own = ownNumbers_[log];
        const std::vector<int> firstOnBand = FirstOnBand(log);
        std::vector<QsoVerdict> verdicts(submitted.qsos.size());
        for (int qso = 0; qso < static_cast<int>(submitted.qsos.size()); ++qso) {
            const LoggedQso& line = submitted.qsos[qso];
            const int worked = workedNumbers_[log][qso];
            QsoVerdict& verdict = verdicts[qso];
            if (firstOnBand[qso] != qso) {
                verdict = {Verdict::kDupe, {log, firstOnBand[qso]}, false};
            } else if (worked == own) {
                verdict = {Verdict::kNotInLog, {}, true};
            } else if (logOfCall_[worked] >= 0) {
                verdict = Matched(own, line, logOfCall_[worked]);
            } else {
                verdict = Unmatched(log, own, line, worked);
            }
        }
        return verdicts;
    }

    // The worked call sent a log: its line with us on the band nearest in time decides.
    QsoVerdict Matched(int own, const LoggedQso& line, int theirLog) const {
        const TimedLine* match = Nearest(byLog_.Near(KeyOf(ownNumbers_[theirLog], own, line.band), line.minute),
                                         line.minute, [](const TimedLine&) { return true; });
        if (match == nullptr) return {Verdict::kNotInLog, {}, false};
        const LoggedQso& theirs = logs_[match->ref.log].qsos[match->ref.qso];
        const bool same = theirs.sentName == line.name && theirs.sentNumber == line.number;
        return {same ? Verdict::kKept : Verdict::kBustedExchange, match->ref, false};
    }

    // The worked call sent no log: a call one edit away that logged us near then, else unique or kept.
    QsoVerdict Unmatched(int log, int own, const LoggedQso& line, int worked) const {
        const TimedLine* near =
            Nearest(byWorked_.Near(KeyOf(own, line.band), line.minute), line.minute, [&](const TimedLine& candidate) {
                return candidate.ref.log != log && OneEditApart(logs_[candidate.ref.log].call, line.call);
            });
        if (near != nullptr) return {Verdict::kBustedCall, near->ref, false};
        const Loggers& loggers = loggers_[worked];
        const bool unique = loggers.first == log && !loggers.more;
        return {unique ? Verdict::kUnique : Verdict::kKept, {}, false};
    }

    const std::vector<SubmittedLog>& logs_;
    CallNumbers calls_;
    std::vector<int> ownNumbers_;                         // by log: its own call's number
    std::vector<std::vector<int>> workedNumbers_;         // by log, by line: the worked call's number
    std::vector<int> logOfCall_;                          // by call number: the log that call sent, or -1
    std::vector<Loggers> loggers_;                        // by call number
    TimeIndex byLog_;                                     // (log, call worked, band)
    TimeIndex byWorked_;                                  // (call worked, band)
    std::vector<std::pair<JoinKey, int>> byCallAndBand_;  // the checked log's lines, for its dupes
};

}  // namespace

std::vector<std::vector<QsoVerdict>> CrossCheck(const std::vector<SubmittedLog>& logs) {
    return CrossChecker(logs).Run();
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

char UbnLetter(Verdict verdict) {
    switch (verdict) {
        case Verdict::kKept: return ' ';
        case Verdict::kDupe: return 'D';
        case Verdict::kNotInLog: return 'N';
        case Verdict::kBustedCall: return 'B';
        case Verdict::kBustedExchange: return 'X';
        case Verdict::kUnique: return 'U';
    }
    return '?';
}

bool Counts(Verdict verdict) { return verdict == Verdict::kKept || verdict == Verdict::kUnique; }
