// A warning about one line of a log: what score-log collects, and what its page lists.
#pragma once

#include <string>

namespace html {

struct LogWarning {
    int line = 0;  // in the log file
    std::string text;
};

}  // namespace html
