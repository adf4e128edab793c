#include "tools/check-logs/check_input.h"
#include "tools/host_side/message_text.h"

#include <algorithm>

namespace {

int Digits(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// Days since 0000-03-01 of the proleptic Gregorian calendar: the year counted from March, so
// that a leap day ends its year.
std::int64_t DayNumber(int year, int month, int day) {
    if (month <= 2) --year;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
}

}  // namespace

std::int64_t MinuteOf(std::string_view date, std::string_view time) {
    const std::int64_t day = DayNumber(Digits(date.substr(0, 4)), Digits(date.substr(5, 2)), Digits(date.substr(8, 2)));
    return day * 24 * 60 + Digits(time.substr(0, 2)) * 60 + Digits(time.substr(2, 2));
}

void TakeQsoLines(ContestEntry& entry, const BandOfFrequency& bandOf, const ExchangeCapacity& capacity) {
    SubmittedLog& submitted = entry.submitted;
    submitted.qsos.clear();
    submitted.qsos.reserve(entry.log.qsos.size());
    entry.sources.clear();
    entry.sources.reserve(entry.log.qsos.size());
    entry.badLines = entry.log.problems;
    const std::size_t readerProblems = entry.badLines.size();
    for (const CabrilloQso& qso : entry.log.qsos) {
        if (qso.name.size() > capacity.name) {
            entry.badLines.push_back({qso.line, ReceivedTooLong("NAME", qso.name, capacity.name)});
            continue;
        }
        if (qso.number.size() > capacity.number) {
            entry.badLines.push_back({qso.line, ReceivedTooLong("ID/SPC", qso.number, capacity.number)});
            continue;
        }
        QsoLine& line = submitted.qsos.emplace_back();
        line.line = qso.line;
        line.band = bandOf(qso.kilohertz);
        line.minute = MinuteOf(qso.date, qso.time);
        line.call = qso.call;
        line.sentName = qso.sentName;
        line.sentNumber = qso.sentNumber;
        line.name = qso.name;
        line.number = qso.number;
        entry.sources.push_back(&qso);
    }
    if (entry.badLines.size() != readerProblems)
        std::stable_sort(entry.badLines.begin(), entry.badLines.end(),
                         [](const CabrilloProblem& a, const CabrilloProblem& b) { return a.line < b.line; });
}
