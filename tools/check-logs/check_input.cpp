#include "tools/check-logs/check_input.h"

#include "tools/host_side/message_text.h"
#include "tools/host_side/other_band.h"
#include "tools/host_side/qso_time.h"

#include <algorithm>
#include <utility>

void TakeQsoLines(ContestEntry& entry, const BandOfFrequency& bandOf, const ExchangeCapacity& capacity) {
    SubmittedLog& submitted = entry.submitted;
    submitted.qsos.clear();
    submitted.qsos.reserve(entry.log.qsos.size());
    entry.badLines = std::move(entry.log.problems);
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
        line.minute = QsoMinute(qso.date, qso.time);
        line.call = qso.call;
        line.sentName = qso.sentName;
        line.sentNumber = qso.sentNumber;
        line.name = qso.name;
        line.number = qso.number;
        line.frequency = qso.frequency;
        line.date = qso.date;
        line.time = qso.time;
    }
    entry.qsoLinesRead = entry.log.qsos.size();
    entry.firstSentCall = entry.log.qsos.empty() ? std::string_view() : entry.log.qsos.front().sentCall;
    entry.log.qsos = std::vector<CabrilloQso>();  // its buffer let go: each line is now held once, as a QsoLine
    if (entry.badLines.size() != readerProblems)
        std::stable_sort(entry.badLines.begin(), entry.badLines.end(),
                         [](const CabrilloProblem& a, const CabrilloProblem& b) { return a.line < b.line; });
}

void MarkOtherBandLines(ContestEntry& entry, const std::vector<std::string>& bandNames) {
    std::vector<QsoLine>& qsos = entry.submitted.qsos;
    std::vector<int> bands;
    bands.reserve(qsos.size());
    for (const QsoLine& line : qsos) bands.push_back(line.band);
    const std::vector<bool> other = OtherBandLines(entry.category.category.band, bandNames, bands);
    for (std::size_t i = 0; i < qsos.size(); ++i) qsos[i].otherBand = other[i];
}
