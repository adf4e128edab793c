// A QSO's time as the host counts it: minutes since 1970-01-01 00:00 UTC, from the log's date
// yyyy-mm-dd and time hhmm (as the reader checked them), and back to a date and a clock time for
// the pages. The Gregorian calendar throughout, before 1970 too.
#pragma once

#include <cstdint>
#include <string_view>

constexpr std::int64_t kMinutesPerDay = 24 * 60;

std::int64_t QsoMinute(std::string_view date, std::string_view time);

struct QsoClock {
    std::int64_t year = 0;
    int month = 0, day = 0, hour = 0, minute = 0;
};

// The date and clock time of a minute QsoMinute gave.
QsoClock ClockOf(std::int64_t minute);

// The remainder that is never negative: a log may be dated before 1970.
std::int64_t FloorRemainder(std::int64_t value, std::int64_t divisor);
