/*
 * Turns contest minutes and hours into what the charts' time axis shows: its range and tick step,
 * a point's place and an hour's label.
 */
#include "tools/html/time_axis.h"

#include "tools/html/chart.h"

#include <cmath>
#include <cstdio>

namespace html {

nlohmann::json HoursAxis(int hours, const std::string& contestStart) {
    int step = 24;
    for (int candidate : {1, 2, 3, 4, 6, 12}) {
        // 48 hours fail 12 * 3 = 36 and fit 12 * 4, so the step is 4; past 144 hours it stays 24.
        if (hours <= 12 * candidate) {
            step = candidate;
            break;
        }
    }
    nlohmann::json axis =
        TitledAxis(contestStart.empty() ? "hours since the start" : "hours since the start, " + contestStart);
    axis["type"] = "linear";
    axis["min"] = 0;
    axis["max"] = hours;
    axis["ticks"]["stepSize"] = step;
    return axis;
}

double HoursOf(int minute) { return std::round(minute / 60.0 * 1000.0) / 1000.0; }

std::string HourLabel(int hour, int startMinuteOfDay) {
    if (startMinuteOfDay < 0 || startMinuteOfDay >= 24 * 60) return std::to_string(hour + 1);
    // Wraps past midnight: start 1380 (23:00) and hour 2 give 1500 % 1440 = 60, "01:00".
    const int minuteOfDay = (startMinuteOfDay + hour * 60) % (24 * 60);
    char label[16];
    std::snprintf(label, sizeof label, "%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
    return label;
}

}  // namespace html
