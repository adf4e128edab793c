#include "tools/check-logs/clock_offset.h"

#include "tools/check-logs/parallel_for.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace {

constexpr int kShifts = 2 * kClockWindowMinutes + 1;  // s from -120 to 120

// Per shift s (at s + kClockWindowMinutes): N(s), E(s), over the lines of one log.
struct ShiftCounts {
    // The extra element takes the -1 of a cover that ends at shift 120, which lands at index 241.
    std::array<int, kShifts + 1> supportSteps{};  // N as steps: +1 where a line's cover starts, -1 past its end
    std::array<int, kShifts> exact{};
    int matched = 0;

    // One line's differences, ascending. Its covers overlap; each shift counts the line once.
    template <typename Differences>
    void AddLine(const Differences& differences) {
        // No shift is covered yet, and previous starts at 121, a value no difference within the
        // window has.
        int coveredTo = -kClockWindowMinutes - 1;
        int previous = kClockWindowMinutes + 1;
        for (const int d : differences) {
            if (d != previous) ++exact[d + kClockWindowMinutes];
            previous = d;
            // Starting past coveredTo keeps a line from voting twice for one shift: differences 10
            // and 12 cover 8 to 12, then just 13 to 14. This relies on ascending input.
            const int from = std::max({d - kClockToleranceMinutes, coveredTo + 1, -kClockWindowMinutes});
            const int to = std::min(d + kClockToleranceMinutes, kClockWindowMinutes);
            if (from > to) continue;
            ++supportSteps[from + kClockWindowMinutes];
            --supportSteps[to + kClockWindowMinutes + 1];
            coveredTo = to;
        }
        ++matched;
    }

    ClockEstimate Best() const {
        // Larger N, then larger E, then smaller |s|, then the negative one.
        const auto rank = [](int n, int e, int s) { return std::make_tuple(n, e, -std::abs(s), s < 0); };
        ClockEstimate best;
        best.matched = matched;
        // Ranks below any real candidate. With no evidence all shifts tie on 0 and the smallest
        // |s| wins, giving shift 0.
        auto bestRank = rank(-1, -1, 0);
        int support = 0;
        for (int s = -kClockWindowMinutes; s <= kClockWindowMinutes; ++s) {
            // The running sum of the steps is N(s), so one pass serves all shifts.
            support += supportSteps[s + kClockWindowMinutes];
            const auto candidate = rank(support, exact[s + kClockWindowMinutes], s);
            if (candidate <= bestRank) continue;
            bestRank = candidate;
            best.shift = s;
            best.support = support;
        }
        return best;
    }
};

// Clamps at the type's limits, because signed overflow is undefined and would spoil the search
// bounds made from extreme minutes.
std::int64_t Saturated(std::int64_t minute, int by) {
    if (by < 0 && minute < std::numeric_limits<std::int64_t>::min() - by)
        return std::numeric_limits<std::int64_t>::min();
    if (by > 0 && minute > std::numeric_limits<std::int64_t>::max() - by)
        return std::numeric_limits<std::int64_t>::max();
    return minute + by;
}

bool Sure(const ClockEstimate& estimate) {
    // A shift of exactly 10 is not enough. Doubling avoids a rounded half: 12 supporting lines
    // suffice for 24 matched ones, but not for 25.
    return std::abs(estimate.shift) > kClockThresholdMinutes && estimate.support >= kClockMinimumSupport &&
           2 * estimate.support >= estimate.matched;
}

}  // namespace

ClockIndex::ClockIndex(const std::vector<ClockLog>& logs)
    : logs_(logs), calls_(logs.size()), entries_(logs.size()), workedLogs_(logs.size()) {
    logOfCall_.reserve(logs.size());
    for (std::size_t i = 0; i < logs.size(); ++i)
        if (calls_.NumberOf(logs[i].call) == static_cast<int>(logOfCall_.size()))
            logOfCall_.push_back(static_cast<int>(i));
    // Each log's own, on every core: the calls above are only read from here on.
    ParallelFor(logs.size(), [&](std::size_t i) {
        workedLogs_[i].reserve(logs[i].lines.size());
        entries_[i].reserve(logs[i].lines.size());
        // Only lines with a call that sent a log can ever be asked for.
        for (const ClockLine& line : logs[i].lines) {
            const int worked = LogOf(line.call);
            workedLogs_[i].push_back(worked);
            if (worked >= 0) entries_[i].push_back({worked, line.band, line.minute});
        }
        std::sort(entries_[i].begin(), entries_[i].end());
    });
}

bool ClockIndex::Entry::operator<(const Entry& other) const {
    return std::tie(worked, band, minute) < std::tie(other.worked, other.band, other.minute);
}

int ClockIndex::LogOf(std::string_view call) const {
    const int number = calls_.Find(call);
    return number < 0 ? -1 : logOfCall_[static_cast<std::size_t>(number)];
}

ClockEstimate ClockIndex::EstimateOf(std::size_t log) const {
    ShiftCounts counts;
    const int own = static_cast<int>(log);
    std::vector<int> differences;
    const std::vector<ClockLine>& lines = logs_[log].lines;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const ClockLine& q = lines[line];
        const int worked = workedLogs_[log][line];
        if (worked < 0 || worked == own) continue;  // no log, or our own call: nothing to compare with
        const std::vector<Entry>& theirs = entries_[static_cast<std::size_t>(worked)];
        // The search looks in the other log for entries that name us on this band: a line at
        // minute 600 finds those from 480 to 720, both ends included.
        const Entry first{own, q.band, Saturated(q.minute, -kClockWindowMinutes)};
        const Entry last{own, q.band, Saturated(q.minute, kClockWindowMinutes)};
        const auto from = std::lower_bound(theirs.begin(), theirs.end(), first);
        const auto to = std::upper_bound(from, theirs.end(), last);
        if (from == to) continue;
        differences.clear();
        // Theirs minus ours, so a slow clock gives positive differences. The sorted entries make
        // them ascending, as AddLine needs, and the window keeps them inside its arrays.
        for (auto w = from; w != to; ++w) differences.push_back(static_cast<int>(w->minute - q.minute));
        counts.AddLine(differences);
    }
    ClockEstimate estimate = counts.Best();
    // Without enough evidence offset stays 0, while shift, support and matched still tell what was
    // found.
    if (Sure(estimate)) estimate.offset = estimate.shift;
    return estimate;
}

std::vector<ClockEstimate> EstimateClocks(const std::vector<ClockLog>& logs) {
    const ClockIndex index(logs);
    std::vector<ClockEstimate> estimates;
    estimates.reserve(logs.size());
    for (std::size_t i = 0; i < logs.size(); ++i) estimates.push_back(index.EstimateOf(i));
    return estimates;
}

std::string ClockOffsetText(int offset) {
    if (offset == 0) return "";
    return "your log's times are about " + std::to_string(std::abs(offset)) + " minutes " +
           (offset > 0 ? "behind" : "ahead of") + " the other logs': check the computer's clock";
}
