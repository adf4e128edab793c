// The HTML report of one scored log: the station and its score against the claim, the band
// table, the warnings, the dupes, a single-band entry's QSOs on other bands, the fill-in differences, and charts of the
// QSOs per hour by band, the running score and multiplier count, and the rate over the contest's time.
#pragma once

#include "tools/html/log_warning.h"
#include "tools/html/qso_timeline.h"

#include <string>
#include <vector>

namespace html {

struct BandRow {
    std::string band;
    long qsos = 0, points = 0, multipliers = 0;
    bool contestBand = true;  // false for the row of QSOs on no band of the contest
    long dupes = 0;           // of the QSOs: they bring no point and no multiplier
    long otherBand = 0;       // of the QSOs: off a single-band entry's band, not counted
};

struct DupeRow {
    int line = 0;
    std::string call, band;
    int firstLine = 0;  // of the QSO it repeats; 0 when not known
};

// A single-band entry's QSO on another band.
struct OtherBandRow {
    int line = 0;
    std::string call, band;
};

struct FillInRow {
    int line = 0;
    std::string call, loggedName, loggedNumber, filledName, filledNumber;
};

struct ScoreLogPage {
    std::string contestName, logPath;
    std::string station, operatorName, category;  // the operator's name and the category may be empty
    long long score = 0;
    bool hasClaimedScore = false;
    long long claimedScore = 0;
    bool claimAgrees = false;
    bool hasUnreadableClaim = false;        // the log claims a score that is no whole number:
    std::string unreadableClaim;            // this, as the log has it
    std::string multiplierTitle = "Mults";  // the band table's multiplier column, as the module titles it
    std::vector<BandRow> bands;
    std::string bandNote;  // what the band table's columns count, under it; empty for none
    std::vector<LogWarning> warnings;
    std::vector<DupeRow> dupes;
    std::vector<OtherBandRow> otherBand;  // its section shown only when there are any
    std::string otherBandNote;            // why they are not counted, above their table
    std::vector<FillInRow> fillInDifferences;

    std::vector<QsoPoint> qsos;  // every counted QSO, in the log's order
    std::string contestStart;    // "2026-12-16 13:00 UTC": named on the time axes; empty for none
    int startMinuteOfDay = -1;   // the start's minute of the UTC day, for clock times per hour; -1 for none
    int contestMinutes = 0;      // the contest's length; 0 for up to the last QSO
    std::string generator;       // a footer line: what wrote the page
};

// The whole page, one file.
std::string ScoreLogPageHtml(const ScoreLogPage& page);

}  // namespace html
