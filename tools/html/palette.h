// The colours of a report's charts, given to every series explicitly: Chart.js draws each in the
// same grey unless told otherwise. Told apart also by readers with a colour vision deficiency.
#pragma once

#include <cstddef>
#include <string>

namespace html {

// The colour of series `index`, as "#rrggbb"; the six repeat from the seventh series on.
std::string SeriesColour(std::size_t index);

// For a series that is not one of a kind with the others: QSOs on no band of the contest.
inline constexpr const char* kNeutralColour = "#8c8c8c";

}  // namespace html
