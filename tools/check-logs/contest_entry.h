// One submitted log file as check-logs holds it from reading to the reports: the file as read,
// whether it takes part (and why not), the QSO lines the cross-check takes from it, and the score
// the module gave it once checked.
#pragma once

#include "tools/check-logs/clock_offset.h"
#include "tools/check-logs/cross_check.h"
#include "tools/check-logs/places.h"
#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/category.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class Rejection {
    kNone,          // takes part
    kUnreadable,    // the file cannot be read
    kOtherContest,  // its CONTEST is another contest's, or missing
    kNoQso,         // no QSO line that reads
    kBadCall,       // no call sign of its own that a QSO line could hold
    kSuperseded,    // a later file from the same call is checked instead
    // Left out from the folder listing, unread:
    kNotLogName,      // not named as a log
    kFolder,          // a folder
    kDanglingLink,    // a link that leads nowhere
    kNotRegularFile,  // a device or a pipe
    kEmpty,           // an empty file
    kTooLarge,        // past the size any log has
};

// What the module made of a log's checked QSOs. The score is ScoreShown's: past the module's
// range it is points times multipliers, and the module's own (wrapped) score is moduleScore.
struct CheckedTotals {
    std::int32_t multipliers = 0, points = 0;
    std::int64_t score = 0;
    std::int32_t moduleScore = 0;  // IContestReport::GetScore
    // By QSO line: what the module's points rose by as it took the line (0 for one not counted).
    std::vector<std::int32_t> qsoPoints{};
};

struct ContestEntry {
    std::string fileName;                 // in the log folder, as the reports name it (UTF-8)
    Rejection listed = Rejection::kNone;  // left out from the listing, with `reason`; never read
    std::int64_t modified = 0;            // the file's last write time, as the listing gives it; orders resubmissions
    bool read = false;
    std::string readError;  // why not, when not read
    CabrilloLog log;

    std::string call;  // the log's own: CALLSIGN, else the first QSO line's sent call
    Rejection rejection = Rejection::kNone;
    std::string reason;                   // why it takes no part, in plain words
    CategoryReading category;             // as entered, with each default taken
    std::string checkedInstead;           // kSuperseded: the file checked in its place
    std::vector<std::string> superseded;  // the earlier files from this call, which this one replaces

    // What the cross-check takes: a rejected log's holds no lines. The log's own QSO lines and
    // problems are moved here once read (TakeQsoLines): log.qsos is then empty.
    SubmittedLog submitted;
    std::vector<CabrilloProblem> badLines;  // every line skipped, by line number
    std::size_t qsoLinesRead = 0;           // the log's QSO lines that read, those skipped after included
    std::string_view firstSentCall;         // the first one's sent call: the log's own without a CALLSIGN

    CheckedTotals checked;
    ClockEstimate clock;  // its clock offset is clock.offset, 0 when none was found
    Places places;        // kNoPlace for a check log

    bool TakesPart() const { return rejection == Rejection::kNone; }
};
