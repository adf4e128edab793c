// Reads a Cabrillo log of this contest: the header tags the host needs and the QSO lines
// `QSO: freq mo date time call name nr call name nr [t]`. A line of the wrong shape is kept as a
// problem with its line number, never dropped without a word.
//
// The whole file is read into one buffer that the log keeps; lines and fields are spans of it,
// split in place (QSO lines are upper-cased there), so nothing is copied line by line. A log saved
// in UTF-16 (either byte order, with its byte-order mark) is read as its text: the buffer then
// holds it decoded to UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr int kMaxCabrilloCall = 13;  // characters of the call field

// The largest log a program takes from a stranger: one larger is rejected unread (check-logs) or
// refused (score-log). The biggest real logs are a few MB; this is 64 MB.
constexpr std::size_t kMaxLogBytes = 64 * 1024 * 1024;

// Why a file of `bytes` is no log: "too large: 65 MB, the limit is 64 MB".
std::string TooLargeForALog(unsigned long long bytes);

struct CabrilloQso {
    int line = 0;
    std::string_view frequency;  // as written: kHz, or a band code such as 50 or 1.2G
    long kilohertz = -1;         // the frequency in kHz; -1 for a band code
    std::string_view mode, date, time;
    std::string_view sentCall, sentName, sentNumber;
    std::string_view call, name, number;  // received
    bool afterEndOfLog = false;
};

// A CATEGORY-* tag, or a version 2 log's one CATEGORY tag, as the log has it.
struct CabrilloCategory {
    std::string tag, value;
    int line = 0;
};

struct CabrilloProblem {
    int line = 0;
    std::string message;
};

struct CabrilloLog {
    CabrilloLog() = default;
    // The spans point into `text`: a copy would point into the original.
    CabrilloLog(const CabrilloLog&) = delete;
    CabrilloLog& operator=(const CabrilloLog&) = delete;

    std::vector<char> text;  // the file's bytes; every span below points into it

    std::string callSign, contest, name;
    std::string startOfLog;                    // the first START-OF-LOG's value, such as 3.0
    int startOfLogLine = 0;                    // 0: the log has none
    std::vector<CabrilloCategory> categories;  // in the log's order, those with an empty value too
    int contestLine = 0;
    int claimedScoreLine = 0;  // 0: the log has no CLAIMED-SCORE
    std::string claimedScoreText;
    bool hasClaimedScore = false;  // the tag is there and reads as a whole number
    long long claimedScore = 0;
    int endOfLogLine = 0;  // the first END-OF-LOG:, 0 for none
    int lastLine = 0;      // the number of the file's last line

    std::vector<CabrilloQso> qsos;
    std::vector<CabrilloProblem> problems;  // lines reported and skipped
    int skippedXQsos = 0;                   // X-QSO lines, ignored as log checkers do
};

// The CONTEST tag a log of the contest with this display name carries: "Dravik Torvane" is written
// DRAVIK-TORVANE.
std::string CabrilloContestName(const char* displayName);

// Reads a log from `text` (the bytes of a file, copied into the log's buffer).
void ParseCabrillo(std::string_view text, CabrilloLog& log);
// The same, keeping `text` itself as the log's buffer: for bytes a program has read on its own
// (ReadLogFile, log_file.h).
void ParseCabrillo(std::vector<char>&& text, CabrilloLog& log);
