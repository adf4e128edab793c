// The sponsor's cross-check of the submitted logs: every QSO line of every log that takes part gets
// a verdict (kept, dupe, not in log, busted call, busted exchange, unique) and the line of a log
// that the verdict rests on, for the report. The logs come in already read; nothing here knows
// files, Windows or the module, so both builds carry the same matching.
#pragma once

#include "tools/check-logs/verdict_table.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Two logs' lines of one QSO may lie this many minutes apart, both ends included.
constexpr std::int64_t kMatchWindowMinutes = 10;

// One QSO line as read from a log. Calls, names and numbers in upper case, as the reader gives them;
// they are compared as they stand ("0357" is not "357").
struct QsoLine {
    int line = 0;  // in the log file, for the report
    // The contest band's index; every frequency on no contest band shares one value of its own.
    int band = 0;
    std::int64_t minute = 0;  // the line's date and time, in minutes since any fixed moment
    std::string call;         // the call worked
    std::string sentName, sentNumber;
    std::string name, number;  // as received
};

struct SubmittedLog {
    std::string call;
    bool rejected = false;      // takes no part: everywhere a log that was never sent
    std::vector<QsoLine> qsos;  // in log order
};

// A line of a submitted log: the log's index in CrossCheck's input and the line's index in its qsos.
struct QsoRef {
    int log = -1;
    int qso = -1;
    bool Found() const { return log >= 0; }
};

struct QsoVerdict {
    Verdict verdict = Verdict::kKept;
    // The line the verdict rests on:
    //   kDupe: the log's own first line with the call on the band;
    //   kKept when the worked call sent a log, kBustedExchange: that log's line with us nearest in
    //   time, whose sent name and number were compared;
    //   kBustedCall: the near call's line with us on the band, nearest in time;
    //   otherwise none.
    QsoRef evidence;
    bool ownCall = false;  // kNotInLog because the line works the log's own call
};

// The check of a whole contest: the indexes over every log built once, on every core, then each
// log's verdicts asked for from any number of threads at once, in any order. The logs that take
// part have distinct calls: two logs from one call are the caller's to reject. Matching is a join on
// (log, worked call, band) with the time window, through each log's own lines sorted by (worked
// call, band, time) and every line indexed by its worked call; never a scan of the other logs.
// Verdicts refer to lines by index only; the logs must outlive the check.
class ContestCheck {
public:
    explicit ContestCheck(std::vector<const SubmittedLog*> logs);
    ~ContestCheck();
    ContestCheck(const ContestCheck&) = delete;
    ContestCheck& operator=(const ContestCheck&) = delete;

    // One verdict per QSO line of the log, in its order; none for a rejected log.
    std::vector<QsoVerdict> Verdicts(std::size_t log) const;

private:
    struct Matcher;
    std::unique_ptr<Matcher> matcher_;
};

// Every log's verdicts at once: one vector per input log, in input order.
std::vector<std::vector<QsoVerdict>> CrossCheck(const std::vector<SubmittedLog>& logs);

// One character changed, added or left out. Equal calls are no edit apart; two neighbours
// swapped are two edits.
bool OneEditApart(std::string_view a, std::string_view b);
