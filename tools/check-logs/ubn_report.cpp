#include "tools/check-logs/ubn_report.h"

#include "resources/version.h"

#include "tools/check-logs/report_file_stem.h"
#include "tools/host_side/append_formatted.h"
#include "tools/host_side/host_score.h"
#include "tools/host_side/message_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kDash[] = " \xE2\x80\x94 ";  // an em dash between a QSO and what was found

std::string Text(std::string_view text) { return std::string(text); }

// A line's time as hhmm, with its date when that is not the date of `ours`.
std::string TimeOf(const CabrilloQso& line, const CabrilloQso& ours) {
    return line.date == ours.date ? Text(line.time) : Text(line.date) + " " + Text(line.time);
}

std::string Minutes(std::int64_t minutes) { return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes"); }

std::string Plural(long count, const char* one, const char* more) {
    return std::to_string(count) + " " + (count == 1 ? one : more);
}

// A line of the report: the formatted text, then its line end.
template <typename... Arguments>
void AppendLine(std::string& text, const char* format, Arguments... arguments) {
    AppendFormatted(text, format, arguments...);
    text += '\n';
}

void AppendClaim(std::string& text, const CabrilloLog& log) {
    if (log.claimedScoreLine == 0)
        text += "none (the log has no CLAIMED-SCORE)";
    else if (!log.hasClaimedScore)
        text += "'" + ShortField(log.claimedScoreText) + "', not a whole number";
    else
        text += std::to_string(log.claimedScore);
}

// What each letter means, as the list of QSOs uses them; an explanation's later lines under its first.
void AppendLegend(std::string& text) {
    for (const VerdictSpelling& spelling : VerdictTable()) {
        if (!Listed(spelling)) continue;
        std::string term = spelling.name;
        term[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(term[0])));
        text += std::string("  ") + spelling.letter + "  " + term + ": ";
        for (const char c : spelling.explanation) text += c == '\n' ? std::string("\n     ") : std::string(1, c);
        text += '\n';
    }
}

// A line of the totals for each verdict removed, its label and letter in a column of their own.
void AppendVerdictTotals(std::string& text, const VerdictCounts& counts) {
    for (const VerdictSpelling& spelling : VerdictTable()) {
        if (spelling.totalsLabel.empty()) continue;
        std::string label = spelling.totalsLabel + " (" + spelling.letter + "):";
        label.resize(std::max<std::size_t>(label.size() + 1, 23), ' ');
        text += "  " + label + std::to_string(counts.Of(spelling.verdict)) + '\n';
    }
}

}  // namespace

std::string UbnFileName(const std::string& call) { return ReportFileStem(call) + ".txt"; }

UbnReports::UbnReports(const CheckedContest& contest) : contest_(contest) {
    for (std::size_t i = 0; i < contest.entries.size(); ++i)
        if (contest.entries[i].TakesPart()) entryOfCall_.emplace(contest.entries[i].call, i);
}

std::string UbnReports::NotInLog(const ContestEntry& entry, const QsoLine& ours, const CabrilloQso& ourLine) const {
    const auto found = entryOfCall_.find(ours.call);
    if (found == entryOfCall_.end()) return "not in " + ours.call + "'s log";
    // What their log does hold of us, to show whether a band or a clock is off: the line nearest
    // in time on our band, else on any band. Times as the check compared them.
    const ContestEntry& theirs = contest_.entries[found->second];
    const std::int64_t ourMinute = CheckedMinute(entry.submitted, ours);
    int best = -1;
    bool bestOnBand = false;
    for (std::size_t i = 0; i < theirs.submitted.qsos.size(); ++i) {
        const QsoLine& line = theirs.submitted.qsos[i];
        if (line.call != entry.call) continue;
        const bool onBand = line.band == ours.band;
        const auto distance = std::llabs(CheckedMinute(theirs.submitted, line) - ourMinute);
        if (best < 0 || (onBand && !bestOnBand) ||
            (onBand == bestOnBand &&
             distance < std::llabs(CheckedMinute(theirs.submitted, theirs.submitted.qsos[best]) - ourMinute))) {
            best = static_cast<int>(i);
            bestOnBand = onBand;
        }
    }
    if (best < 0) return "not in " + ours.call + "'s log";
    const QsoLine& nearest = theirs.submitted.qsos[best];
    const std::string when = TimeOf(*theirs.sources[best], ourLine);
    if (!bestOnBand)
        return "not in " + ours.call + "'s log on " + contest_.BandName(ours.band) + "; " + ours.call +
               " logged you on " + contest_.BandName(nearest.band) + " at " + when;
    const std::int64_t apart = CheckedMinute(theirs.submitted, nearest) - ourMinute;
    const bool corrected = entry.submitted.clockOffset != 0 || theirs.submitted.clockOffset != 0;
    return "not in " + ours.call + "'s log within " + Minutes(kMatchWindowMinutes) + "; " + ours.call +
           " logged you on " + contest_.BandName(nearest.band) + " at " + when + ", " + Minutes(std::llabs(apart)) +
           (apart < 0 ? " before" : " after") + " your " + Text(ourLine.time) +
           (corrected ? " once the logs' clock offsets are added" : "");
}

std::string UbnReports::Explanation(const ContestEntry& entry, std::size_t qso, const QsoVerdict& verdict) const {
    const QsoLine& ours = entry.submitted.qsos[qso];
    const CabrilloQso& ourLine = *entry.sources[qso];
    const QsoRef& ref = verdict.evidence;
    switch (verdict.verdict) {
        case Verdict::kKept: return "";
        case Verdict::kDupe:
            return "again on " + contest_.BandName(ours.band) + ", first worked at line " +
                   std::to_string(entry.submitted.qsos[ref.qso].line);
        case Verdict::kNotInLog: return verdict.ownCall ? "that is your own call" : NotInLog(entry, ours, ourLine);
        case Verdict::kBustedCall: {
            const ContestEntry& near = contest_.entries[ref.log];
            const QsoLine& line = near.submitted.qsos[ref.qso];
            return ours.call + " sent no log; " + near.call + ", one character different, logged you at " +
                   TimeOf(*near.sources[ref.qso], ourLine) + " on " + contest_.BandName(line.band);
        }
        case Verdict::kBustedExchange: {
            const ContestEntry& theirs = contest_.entries[ref.log];
            const QsoLine& line = theirs.submitted.qsos[ref.qso];
            return ours.call + " sent " + line.sentName + " " + line.sentNumber +
                   " (their log: " + TimeOf(*theirs.sources[ref.qso], ourLine) + " on " + contest_.BandName(line.band) +
                   ")";
        }
        case Verdict::kUnique: return ours.call + " sent no log, and no other log has " + ours.call + "; counted";
        case Verdict::kOtherBand: return "on " + contest_.BandName(ours.band) + ", not the band of your entry";
    }
    return "";
}

std::string UbnReports::Explain(std::size_t index, std::size_t qso) const {
    return Explanation(contest_.entries[index], qso, contest_.verdicts[index][qso]);
}

std::string UbnReports::Report(std::size_t index) const {
    const ContestEntry& entry = contest_.entries[index];
    const std::vector<QsoVerdict>& verdicts = contest_.verdicts[index];
    const VerdictCounts counts = CountVerdicts(verdicts);
    std::string text;
    text.reserve(4096);
    const std::string fileName = QuotedFileName(entry.fileName);
    AppendLine(text, "%s log check of %s (%s) (check-logs " TORVANE_VERSION ")", contest_.contestName.c_str(),
               entry.call.c_str(), fileName.c_str());
    text += "Checked score: " + std::to_string(entry.checked.score) + "; claimed: ";
    AppendClaim(text, entry.log);
    text += "\n";
    if (PastModuleRange(entry.checked.score))
        text += "Note: " + PastModuleRangeNote(entry.checked.score, entry.checked.moduleScore) + "\n";
    // Checked in full all the same: what was sent is all the check has.
    if (entry.log.endOfLogLine == 0) text += "Note: the log has no END-OF-LOG line: it may be cut off\n";

    if (!entry.badLines.empty()) {
        AppendLine(text,
                   "\nLines skipped because they could not be read (%d):", static_cast<int>(entry.badLines.size()));
        for (const CabrilloProblem& problem : entry.badLines)
            AppendLine(text, "  %s:%d: %s", fileName.c_str(), problem.line, problem.message.c_str());
    }

    if (counts.listed == 0) {
        text += "\nNo QSO was removed or flagged.\n";
    } else {
        AppendLine(text, "\nQSOs removed or flagged (%d), by line of the log:", counts.listed);
        AppendLegend(text);
        text += '\n';
        const int width = static_cast<int>(std::to_string(entry.submitted.qsos.back().line).size());
        for (std::size_t qso = 0; qso < verdicts.size(); ++qso) {
            const QsoVerdict& verdict = verdicts[qso];
            if (!Listed(SpellingOf(verdict.verdict))) continue;
            const QsoLine& ours = entry.submitted.qsos[qso];
            const std::string exchange =
                SpellingOf(verdict.verdict).showsExchange ? " " + ours.name + " " + ours.number : "";
            AppendLine(text, "  %*d %c %s%s%s%s", width, ours.line, UbnLetter(verdict.verdict), ours.call.c_str(),
                       exchange.c_str(), kDash, Explanation(entry, qso, verdict).c_str());
        }
    }

    text += "\nChecked totals\n";
    std::string read = std::to_string(entry.submitted.qsos.size());
    if (!entry.badLines.empty())
        read += " (and " + Plural(entry.badLines.size(), "bad line", "bad lines") + " skipped)";
    AppendLine(text, "  QSO lines read:        %s", read.c_str());
    if (entry.log.skippedXQsos > 0) AppendLine(text, "  X-QSO lines, ignored:  %d", entry.log.skippedXQsos);
    AppendVerdictTotals(text, counts);
    AppendLine(text, "  QSOs kept:             %d, %d of them unique (U)", counts.counted, counts.Of(Verdict::kUnique));
    AppendLine(text, "  Checked points:        %ld", static_cast<long>(entry.checked.points));
    AppendLine(text, "  Multipliers:           %ld", static_cast<long>(entry.checked.multipliers));
    AppendLine(text, "  Checked score:         %lld", static_cast<long long>(entry.checked.score));
    text += "  Claimed score:         ";
    AppendClaim(text, entry.log);
    text += '\n';
    return text;
}
