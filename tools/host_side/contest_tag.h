// Whether a log's CONTEST value names this contest. Loggers spell it in many ways, so the sponsor
// takes DRAVIK and TORVANE in any case, joined by one hyphen, blank or underscore, with the blanks
// around the value ignored: "Dravik Torvane", "dravik_torvane", " DRAVIK-TORVANE ".
#pragma once

#include <string_view>

bool IsThisContest(std::string_view contestValue);
