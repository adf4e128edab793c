/*
 * Turns QSOs into series over time: counts per hour and band, a sliding count, and the running
 * score and multipliers. QSOs may come in any order of time, since the counts do not depend on it
 * and the running series sort first. Those outside the range are skipped in the counts; the
 * running series skip late ones but move early ones to minute 0.
 */
#include "tools/html/qso_timeline.h"

#include <algorithm>

namespace html {
namespace {
// Adds (minute, value), replacing the step of the same minute.
void AddStep(std::vector<Step>& steps, int minute, long long value) {
    if (!steps.empty() && steps.back().minute == minute) {
        steps.back().value = value;
    } else {
        steps.push_back({minute, value});
    }
}

template <typename Value>
std::vector<Step> RunningSteps(const std::vector<QsoPoint>& qsos, int minutes, Value value) {
    std::vector<Step> inLogOrder;
    for (const QsoPoint& qso : qsos)
        if (qso.minute <= minutes) inLogOrder.push_back({std::max(qso.minute, 0), value(qso)});
    // Must be stable: of two QSOs in one minute the later in the log has to stay last, because
    // AddStep keeps the last value.
    std::stable_sort(inLogOrder.begin(), inLogOrder.end(),
                     [](const Step& a, const Step& b) { return a.minute < b.minute; });
    std::vector<Step> steps{{0, 0}};
    for (const Step& step : inLogOrder) AddStep(steps, step.minute, step.value);
    return steps;
}
}  // namespace

int HourCount(const std::vector<QsoPoint>& qsos, int contestMinutes) {
    long long minutes = std::max(contestMinutes, 0);
    // A QSO at minute 60 needs 61 minutes, which rounds up below to (61 + 59) / 60 = 2 hours. 1LL
    // widens the sum before it could overflow an int.
    for (const QsoPoint& qso : qsos) minutes = std::max(minutes, qso.minute + 1LL);
    return static_cast<int>(std::clamp((minutes + 59) / 60, 1LL, static_cast<long long>(kMaxTimelineHours)));
}

std::vector<std::vector<long>> QsosPerHour(const std::vector<QsoPoint>& qsos, std::size_t bandCount, int hours) {
    std::vector<std::vector<long>> counts(bandCount, std::vector<long>(static_cast<std::size_t>(std::max(hours, 0))));
    for (const QsoPoint& qso : qsos) {
        // Negative minutes need their own test: -5 / 60 is 0 and would count in the first hour.
        if (qso.minute < 0 || qso.minute / 60 >= hours || qso.band >= bandCount) continue;
        ++counts[qso.band][static_cast<std::size_t>(qso.minute / 60)];
    }
    return counts;
}

std::vector<Step> RateSteps(const std::vector<QsoPoint>& qsos, int minutes, int window) {
    minutes = std::max(minutes, 0);
    window = std::max(window, 1);
    std::vector<long> perMinute(static_cast<std::size_t>(minutes) + 1);
    for (const QsoPoint& qso : qsos) {
        if (qso.minute >= 0 && qso.minute <= minutes) ++perMinute[static_cast<std::size_t>(qso.minute)];
    }
    std::vector<Step> steps;
    long inWindow = 0;
    for (int minute = 0; minute <= minutes; ++minute) {
        inWindow += perMinute[static_cast<std::size_t>(minute)];
        // With a window of 60, minute 60 drops minute 0, leaving minutes 1 to 60.
        if (minute >= window) inWindow -= perMinute[static_cast<std::size_t>(minute - window)];
        // Unchanged values are left out, except at the last minute, so that the series reaches the
        // end of the range.
        if (steps.empty() || steps.back().value != inWindow || minute == minutes) steps.push_back({minute, inWindow});
    }
    return steps;
}

std::vector<Step> ScoreSteps(const std::vector<QsoPoint>& qsos, int minutes) {
    return RunningSteps(qsos, minutes, [](const QsoPoint& qso) { return qso.scoreAfter; });
}

std::vector<Step> MultiplierSteps(const std::vector<QsoPoint>& qsos, int minutes) {
    return RunningSteps(qsos, minutes,
                        [](const QsoPoint& qso) { return static_cast<long long>(qso.multipliersAfter); });
}

}  // namespace html
