#include "tools/score-log/html_report.h"

#include "resources/version.h"

#include "tools/host_side/qso_time.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr char kGenerator[] = "Written by score-log " TORVANE_VERSION
                              ": every count, total and score is the contest module's, as it scored the log.";
constexpr char kBandNote[] =
    "A dupe brings no point and no multiplier. New mults: the multipliers first worked on that band (a call "
    "counts once, on its first band).";
// A QSO's date and time (the reader took only yyyy-mm-dd and hhmm) in minutes since 1970, UTC.
long long MinuteOf(const CabrilloQso& qso) { return QsoMinute(qso.date, qso.time); }

// "2026-12-16 13:00 UTC"
std::string StartText(long long minute) {
    const QsoClock clock = ClockOf(minute);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d UTC", static_cast<long long>(clock.year), clock.month,
                  clock.day, clock.hour, clock.minute);
    return text;
}

// The axes start at the hour of the earliest QSO, which a log out of time order may have
// anywhere in it; LLONG_MAX for a replay without QSOs.
long long StartMinute(const ReplayResult& replay) {
    long long earliest = LLONG_MAX;
    for (const CabrilloQso* qso : replay.sources) earliest = std::min(earliest, MinuteOf(*qso));
    return earliest == LLONG_MAX ? earliest : earliest - FloorRemainder(earliest, 60);
}

}  // namespace

html::ScoreLogPage ScoreLogPageOf(const ScoreReport& report) {
    const CabrilloLog& log = *report.log;
    const ReplayResult& replay = *report.replay;
    html::ScoreLogPage page;
    page.contestName = report.contestName;
    page.logPath = report.logPath;
    page.station = report.callSign;
    page.operatorName = log.name;
    page.category = CategoryText(report.category.category);
    page.score = report.score;
    page.hasClaimedScore = log.hasClaimedScore;
    page.claimedScore = log.claimedScore;
    page.claimAgrees = log.hasClaimedScore && log.claimedScore == report.score;
    page.hasUnreadableClaim = log.claimedScoreLine != 0 && !log.hasClaimedScore;
    page.unreadableClaim = log.claimedScoreText;
    page.multiplierTitle = "New mults";
    page.bandNote = kBandNote;
    page.generator = kGenerator;

    // The report's last row is the total: the page sums its own.
    page.bands.assign(report.bands.begin(), report.bands.end() - 1);
    page.warnings = report.warnings;
    for (const DupeQso& dupe : replay.dupeQsos)
        page.dupes.push_back({dupe.line, dupe.call, report.bands[dupe.bucket].band, dupe.firstLine});
    for (const OtherBandQso& qso : replay.otherBandQsos)
        page.otherBand.push_back({qso.line, qso.call, report.bands[qso.bucket].band});
    if (!page.otherBand.empty())
        page.otherBandNote = std::string("The entry is ") + CategoryName(report.category.category.band) +
                             ": its QSOs on other bands stay in the log, but no point and no multiplier of theirs "
                             "is counted, as the sponsor counts them.";
    for (const FillInDifference& difference : replay.differences)
        page.fillInDifferences.push_back({difference.line, difference.call, difference.loggedName,
                                          difference.loggedNumber, difference.filledName, difference.filledNumber});

    const long long start = StartMinute(replay);
    if (start == LLONG_MAX) return page;
    page.contestStart = StartText(start);
    page.startMinuteOfDay = static_cast<int>(FloorRemainder(start, kMinutesPerDay));
    // A log may be dated over thousands of years: a minute past what an int holds is past every chart too.
    for (const CountedQso& qso : replay.counted) {
        const long long minute = std::min(MinuteOf(*qso.source) - start, static_cast<long long>(INT_MAX));
        page.qsos.push_back({static_cast<int>(minute), qso.bucket, qso.score, qso.multipliers});
    }
    return page;
}

std::string HtmlReport(const ScoreReport& report) { return html::ScoreLogPageHtml(ScoreLogPageOf(report)); }
