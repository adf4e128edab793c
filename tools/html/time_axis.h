// The time axes of a scored log's charts: hours since the contest's start, ticks on whole hours.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace html {

// A linear x axis from 0 to `hours`, a tick every 1, 2, 3, 4, 6, 12 or 24 hours (the fewest
// that keep a dozen or fewer), titled with the start when there is one.
nlohmann::json HoursAxis(int hours, const std::string& contestStart);

// A point's place on that axis: its minute in hours, to a thousandth.
double HoursOf(int minute);

// The label of hour `hour` of the contest: its clock time ("13:00") when the start's minute of
// the UTC day is known (0 to 1439), else its number from 1.
std::string HourLabel(int hour, int startMinuteOfDay);

}  // namespace html
