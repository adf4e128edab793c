/*
 * Pins the numbers and texts of a chart's hour axis: the JSON axis from HoursAxis, minutes turned
 * into hours, and the clock label of an hour.
 */
#include "tools/html/time_axis.h"

#include <gtest/gtest.h>

namespace {
// 49 hours at a step of 4 would need 12.25 steps, and 5 is passed over for 6, which divides a day.
TEST(TimeAxis, TickOnWholeHoursADozenAtMost) {
    const struct {
        int hours, step;
    } cases[] = {{1, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}, {48, 4}, {49, 6}, {72, 6}, {144, 12}, {145, 24}};
    for (const auto& c : cases) {
        const nlohmann::json axis = html::HoursAxis(c.hours, "");
        EXPECT_EQ(axis["ticks"]["stepSize"], c.step) << c.hours << " hours";
        EXPECT_EQ(axis["min"], 0);
        EXPECT_EQ(axis["max"], c.hours);
        EXPECT_EQ(axis["type"], "linear");
    }
}

TEST(TimeAxis, TitleNamesTheStart) {
    EXPECT_EQ(html::HoursAxis(24, "")["title"]["text"], "hours since the start");
    EXPECT_EQ(html::HoursAxis(24, "2026-12-16 13:00 UTC")["title"]["text"],
              "hours since the start, 2026-12-16 13:00 UTC");
}

// Hours are rounded to three decimals: 1 / 60 gives 0.017.
TEST(TimeAxis, HoursOfAMinute) {
    const struct {
        int minute;
        double hours;
    } cases[] = {{0, 0.0}, {30, 0.5}, {60, 1.0}, {1, 0.017}, {1439, 23.983}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(html::HoursOf(c.minute), c.hours) << c.minute;
}

// Minute 780 is 13:00, so 11 hours later wraps to 00:00. With a start outside 0 to 1439 the label
// is hour + 1.
TEST(TimeAxis, HourLabels) {
    const struct {
        int hour, startMinuteOfDay;
        const char* label;
    } cases[] = {
        {0, 780, "13:00"}, {10, 780, "23:00"}, {11, 780, "00:00"}, {23, 780, "12:00"}, {24, 780, "13:00"},
        {0, 0, "00:00"},   {1, 90, "02:30"},   {0, -1, "1"},       {5, -1, "6"},       {0, 1440, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(html::HourLabel(c.hour, c.startMinuteOfDay), c.label) << c.hour << " from " << c.startMinuteOfDay;
}
}  // namespace
