// A submitted log as the cross-check reads it: its call and its QSO lines, already read. Nothing
// here knows files, Windows or the module, so both builds carry the same matching.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One QSO line as read from a log. Calls, names and numbers in upper case, as the reader gives them;
// they are compared as they stand ("0357" is not "357"). The fields are views of the text of the log
// they were read from, which outlives them: a contest's logs are held once.
struct QsoLine {
    int line = 0;  // in the log file, for the report
    // The contest band's index; every frequency on no contest band shares one value of its own.
    int band = 0;
    std::int64_t minute = 0;  // the line's date and time, in minutes since any fixed moment
    std::string_view call;    // the call worked
    std::string_view sentName, sentNumber;
    std::string_view name, number;           // as received
    std::string_view frequency, date, time;  // as written, for the reports
    // A single-band entry's line on another band: evidence for the other logs, checked for nothing.
    bool otherBand = false;
};

struct SubmittedLog {
    std::string call;
    bool rejected = false;      // takes no part: everywhere a log that was never sent
    std::vector<QsoLine> qsos;  // in log order
    // Minutes the cross-check adds to each line's time: the log's clock offset when clocks are
    // corrected, else 0. QsoLine::minute stays as logged.
    int clockOffset = 0;
};

// A line's time as the cross-check compares it.
inline std::int64_t CheckedMinute(const SubmittedLog& log, const QsoLine& line) {
    return line.minute + log.clockOffset;
}

// A line of a submitted log: the log's index in the check's input and the line's index in its qsos.
struct QsoRef {
    int log = -1;
    int qso = -1;
    bool Found() const { return log >= 0; }
};
