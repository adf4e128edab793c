// Whether a log's CONTEST value names a contest whose tag is, say, DRAVIK-TORVANE. Loggers spell
// it in many ways, so the sponsor takes the tag's words in any case, each hyphen of the tag written
// as one hyphen, blank or underscore, with the blanks around the value ignored: "Dravik Torvane",
// "dravik_torvane", " DRAVIK-TORVANE ".
#pragma once

#include <string_view>

bool NamesContest(std::string_view contestValue, std::string_view tag);
