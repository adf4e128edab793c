#include "tools/score-log/html_report.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr char kGenerator[] =
    "Written by score-log: every count, total and score is the contest module's, as it scored the log.";
constexpr char kBandNote[] =
    "A dupe brings no point and no multiplier. New mults: the multipliers first worked on that band (a call "
    "counts once, on its first band).";
constexpr long long kMinutesPerDay = 1440;

// The remainder that is never negative: a log may be dated before 1970.
long long FloorRemainder(long long value, long long divisor) { return (value % divisor + divisor) % divisor; }

int Digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// Days since 1970-01-01 of a date of the Gregorian calendar, and back: eras of 400 years,
// each year of an era starting on 1 March so that a leap day ends it.
long long DaysSinceEpoch(int year, int month, int day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
}

struct Date {
    long long year;
    int month, day;
};

Date DateOfDay(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// A QSO's date and time (the reader took only yyyy-mm-dd and hhmm) in minutes since 1970, UTC.
long long MinuteOf(const CabrilloQso& qso) {
    const long long days = DaysSinceEpoch(Digits(qso.date, 0, 4), Digits(qso.date, 5, 2), Digits(qso.date, 8, 2));
    return days * kMinutesPerDay + Digits(qso.time, 0, 2) * 60 + Digits(qso.time, 2, 2);
}

// "2026-12-16 13:00 UTC"
std::string StartText(long long minute) {
    const int minuteOfDay = static_cast<int>(FloorRemainder(minute, kMinutesPerDay));
    const Date date = DateOfDay((minute - minuteOfDay) / kMinutesPerDay);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d UTC", date.year, date.month, date.day,
                  minuteOfDay / 60, minuteOfDay % 60);
    return text;
}

// The axes start at the hour of the earliest QSO, which a log out of time order may have
// anywhere in it; LLONG_MAX for a replay without QSOs.
long long StartMinute(const ReplayResult& replay) {
    long long earliest = LLONG_MAX;
    for (const CabrilloQso* qso : replay.sources) earliest = std::min(earliest, MinuteOf(*qso));
    return earliest == LLONG_MAX ? earliest : earliest - FloorRemainder(earliest, 60);
}

std::string CategoryText(const std::vector<CabrilloCategory>& categories) {
    std::string text;
    for (const CabrilloCategory& category : categories) text += (text.empty() ? "" : " ") + category.value;
    return text;
}

}  // namespace

html::ScoreLogPage ScoreLogPageOf(const ScoreReport& report) {
    const ReplayResult& replay = *report.replay;
    html::ScoreLogPage page;
    page.contestName = report.contestName;
    page.logPath = report.logPath;
    page.station = report.callSign;
    page.operatorName = report.operatorFullName;
    page.category = CategoryText(report.categories);
    page.score = report.score;
    page.hasClaimedScore = report.hasClaimedScore;
    page.claimedScore = report.claimedScore;
    page.claimAgrees = report.hasClaimedScore && report.claimedScore == report.score;
    page.hasUnreadableClaim = report.claimedScoreLine != 0 && !report.hasClaimedScore;
    page.unreadableClaim = report.claimedScoreText;
    page.multiplierTitle = "New mults";
    page.bandNote = kBandNote;
    page.generator = kGenerator;

    for (std::size_t row = 0; row + 1 < report.bands.size(); ++row) {  // the last row is the total
        const BandRow& band = report.bands[row];
        page.bands.push_back(
            {band.name, band.qsos, band.points, band.newMultipliers, row < replay.bandNames.size(), band.dupes});
    }
    for (const LogWarning& warning : report.warnings) page.warnings.push_back({warning.line, warning.text});
    for (const DupeQso& dupe : replay.dupeQsos)
        page.dupes.push_back({dupe.line, dupe.call, report.bands[dupe.bucket].name, dupe.firstLine});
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
