/*
 * Converts a log's date and time to minutes since 1970 and back, by way of a day number. QsoMinute
 * combines DaysSinceEpoch with the time of day; ClockOf splits off the minute of the day and gives
 * the whole days to DateOfDay. Both directions shift by kEpochDay and must keep the same
 * March-based year.
 */
#include "tools/host_side/qso_time.h"

namespace {

// Days from 0000-03-01 to 1970-01-01.
constexpr std::int64_t kEpochDay = 719468;

// There is no check here: the text must be ASCII digits only.
int Digits(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// Days since 1970-01-01 of a date, and back: eras of 400 years, each year of an era starting on
// 1 March so that a leap day ends it.
std::int64_t DaysSinceEpoch(int year, int month, int day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // For 1970-01-01 the year becomes 1969 and the shifted month 10, giving day 306; era 4 and
    // year 369 bring the sum to 719468, so the result is 0.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - kEpochDay;
}

QsoClock DateOfDay(std::int64_t days) {
    days += kEpochDay;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    QsoClock clock;
    clock.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    clock.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    clock.year = yearOfEra + era * 400 + (clock.month <= 2);
    return clock;
}

}  // namespace

std::int64_t FloorRemainder(std::int64_t value, std::int64_t divisor) { return (value % divisor + divisor) % divisor; }

std::int64_t QsoMinute(std::string_view date, std::string_view time) {
    const std::int64_t days =
        DaysSinceEpoch(Digits(date.substr(0, 4)), Digits(date.substr(5, 2)), Digits(date.substr(8, 2)));
    return days * kMinutesPerDay + Digits(time.substr(0, 2)) * 60 + Digits(time.substr(2, 2));
}

QsoClock ClockOf(std::int64_t minute) {
    // Minute -1 gives 1439 here and day -1 below, which is 1969-12-31 23:59.
    const int minuteOfDay = static_cast<int>(FloorRemainder(minute, kMinutesPerDay));
    QsoClock clock = DateOfDay((minute - minuteOfDay) / kMinutesPerDay);
    clock.hour = minuteOfDay / 60;
    clock.minute = minuteOfDay % 60;
    return clock;
}
