// A QSO's time in minutes, as both programs count it: the minutes between two lines across
// midnight, month ends, leap days and years, and back to the date and clock time a page shows.
#include "tools/host_side/qso_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Two lines' dates and clock times as text, and the minutes expected from the first to the second.
struct MinutesApart {
    const char *fromDate, *fromTime, *toDate, *toTime;
    std::int64_t minutes;
};

std::string ClockText(std::int64_t minute) {
    const QsoClock clock = ClockOf(minute);
    char text[32];
    // Uses the same layout as the input, date, space and four clock digits, so the way back can be
    // compared as plain text.
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d%02d", static_cast<long long>(clock.year), clock.month,
                  clock.day, clock.hour, clock.minute);
    return text;
}

TEST(QsoTime, CountsTheMinutesBetweenTwoLinesAndGivesBackTheirDatesAndTimes) {
    // The years cover the leap rule: 2028 is divisible by 4, 2100 by 100 but not 400, and 2000 and
    // 1600 by 400. A common year is 365 times 1440 = 525600 minutes, and 2028 has 1440 more.
    const MinutesApart cases[] = {
        {"2026-12-16", "1300", "2026-12-16", "1301", 1},      {"2026-12-16", "1259", "2026-12-16", "1300", 1},
        {"2026-12-16", "2359", "2026-12-17", "0001", 2},      {"2026-12-16", "0000", "2026-12-17", "0000", 1440},
        {"2026-02-28", "2359", "2026-03-01", "0000", 1},      {"2028-02-28", "2359", "2028-02-29", "0000", 1},
        {"2028-02-29", "2359", "2028-03-01", "0000", 1},      {"2100-02-28", "2359", "2100-03-01", "0000", 1},
        {"2000-02-28", "2359", "2000-02-29", "0000", 1},      {"2026-12-31", "2359", "2027-01-01", "0000", 1},
        {"2026-01-31", "2359", "2026-02-01", "0000", 1},      {"2026-04-30", "2359", "2026-05-01", "0000", 1},
        {"2026-12-16", "1300", "2027-12-16", "1300", 525600}, {"2028-01-01", "0000", "2029-01-01", "0000", 527040},
        {"1969-12-31", "2359", "1970-01-01", "0000", 1},      {"1600-02-29", "1200", "1600-03-01", "1200", 1440},
    };
    for (const MinutesApart& c : cases) {
        const std::int64_t from = QsoMinute(c.fromDate, c.fromTime), to = QsoMinute(c.toDate, c.toTime);
        EXPECT_EQ(to - from, c.minutes) << c.fromDate << " " << c.fromTime << " to " << c.toDate << " " << c.toTime;
        // Both ends are converted back, since a shift common to both would cancel out in the
        // difference.
        EXPECT_EQ(ClockText(from), std::string(c.fromDate) + " " + c.fromTime);
        EXPECT_EQ(ClockText(to), std::string(c.toDate) + " " + c.toTime);
    }
}

TEST(QsoTime, CountsFromTheStartOf1970) {
    EXPECT_EQ(QsoMinute("1970-01-01", "0000"), 0);
    // One day of 1440 minutes plus one.
    EXPECT_EQ(QsoMinute("1970-01-02", "0001"), 1441);
    EXPECT_EQ(QsoMinute("1969-12-31", "2300"), -60);
    // Times before 1970 are negative, and the % operator would give -60 here. The floored
    // remainder is -60 + 1440 = 1380, which is 23:00 of the day before.
    EXPECT_EQ(FloorRemainder(-60, kMinutesPerDay), 23 * 60);
}

}  // namespace
