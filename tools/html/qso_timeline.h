// What the charts of a scored log are drawn from: each counted QSO's minute of the contest, its
// band and the running totals after it, turned into QSOs per hour on each band, the rate, and the
// running totals as steps.
#pragma once

#include <cstddef>
#include <vector>

namespace html {

// The longest timeline drawn: no contest runs a month, and a log whose dates spread over years
// must not make a chart of every hour of them. QSOs past it are in no chart.
constexpr int kMaxTimelineHours = 31 * 24;

struct QsoPoint {
    int minute = 0;            // minutes since the contest's start
    std::size_t band = 0;      // the row of the band table
    long long scoreAfter = 0;  // the score once this QSO is counted
    long multipliersAfter = 0;
};

// The hours a timeline spans: the contest's length in whole hours (`contestMinutes` rounded up),
// longer when a QSO lies past it; at least 1 and at most kMaxTimelineHours.
int HourCount(const std::vector<QsoPoint>& qsos, int contestMinutes);

// counts[band][hour]: the QSOs of each band in each hour of `hours`. QSOs before the start, past
// the last hour or on a band from `bandCount` on are in no count.
std::vector<std::vector<long>> QsosPerHour(const std::vector<QsoPoint>& qsos, std::size_t bandCount, int hours);

struct Step {
    int minute = 0;
    long long value = 0;  // from this minute until the next step's
};

// The rate: at each minute m from 0 to `minutes`, the QSOs of the `window` minutes up to and
// including m. Only the minutes where it changes, and the first and last.
std::vector<Step> RateSteps(const std::vector<QsoPoint>& qsos, int minutes, int window);

// The running score (or multiplier count) from 0 at minute 0, a step for each minute up to
// `minutes` with a QSO: of QSOs in one minute, the last in the log's order. A step per minute at
// most, however many QSOs and in whatever order.
std::vector<Step> ScoreSteps(const std::vector<QsoPoint>& qsos, int minutes);
std::vector<Step> MultiplierSteps(const std::vector<QsoPoint>& qsos, int minutes);

}  // namespace html
