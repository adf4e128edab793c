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
#include <iterator>

namespace {

constexpr char kDash[] = " \xE2\x80\x94 ";  // an em dash between a QSO and what was found

std::string Text(std::string_view text) { return std::string(text); }

// A line's time as hhmm, with its date when that is not the date of `ours`.
std::string TimeOf(const QsoLine& line, const QsoLine& ours) {
    return line.date == ours.date ? Text(line.time) : Text(line.date) + " " + Text(line.time);
}

std::string Minutes(std::int64_t minutes) { return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes"); }

std::string Plural(long count, const char* one, const char* more) {
    return std::to_string(count) + " " + (count == 1 ? one : more);
}

// A line of the report: the formatted text, then its line end.
template <typename... Arguments>
void AppendLine(std::string& text, const char* format, Arguments... arguments) {
    // The format is in printf's style, so callers pass a std::string as its c_str() and match each
    // number to its specifier.
    AppendFormatted(text, format, arguments...);
    text += '\n';
}

// Tests the line number first, so that a log without the header and one whose value is no number
// read differently. Both the top of the report and its totals use this.
void AppendClaim(std::string& text, const CabrilloLog& log) {
    if (log.claimedScoreLine == 0)
        text += "none (the log has no CLAIMED-SCORE)";
    else if (!log.hasClaimedScore)
        text += "'" + ShortField(log.claimedScoreText) + "', not a whole number";
    else
        text += std::to_string(log.claimedScore);
}

// A verdict's name as the report's running text has it: "busted call".
std::string Term(Verdict verdict) {
    std::string term = SpellingOf(verdict).name;
    term[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(term[0])));
    return term;
}

// What each letter the list uses means; an explanation's later lines under its first.
void AppendLegend(std::string& text, const VerdictCounts& counts) {
    for (const VerdictSpelling& spelling : VerdictTable()) {
        if (!Listed(spelling) || counts.Of(spelling.verdict) == 0) continue;
        text += std::string("  ") + spelling.letter + "  " + Term(spelling.verdict) + ": ";
        for (const char c : spelling.explanation) text += c == '\n' ? std::string("\n     ") : std::string(1, c);
        text += '\n';
    }
}

// A line of the totals for each verdict removed, its label and letter in a column of their own;
// other-band lines only where the entry has a band of its own.
void AppendVerdictTotals(std::string& text, const VerdictCounts& counts, bool singleBand) {
    for (const VerdictSpelling& spelling : VerdictTable()) {
        if (spelling.totalsLabel.empty() || (spelling.verdict == Verdict::kOtherBand && !singleBand)) continue;
        std::string label = spelling.totalsLabel + " (" + spelling.letter + "):";
        label.resize(std::max<std::size_t>(label.size() + 1, 23), ' ');
        text += "  " + label + std::to_string(counts.Of(spelling.verdict)) + '\n';
    }
}

void AppendCategoryAndFile(std::string& text, const ContestEntry& entry) {
    text += "\nCategory: " + CategoryText(entry.category.category) + '\n';
    for (const CategoryDefault& taken : entry.category.defaults) text += "  " + CategoryDefaultText(taken) + '\n';
    text += "File checked: " + QuotedFileName(entry.fileName) + '\n';
    for (const std::string& earlier : entry.superseded)
        text += "  It supersedes " + QuotedFileName(earlier) + ", from the same call\n";
}

// The band table under its headings: the band to the left, each number to the right of a column as
// wide as its heading or its widest number.
void AppendBandTable(std::string& text, const std::vector<BandRow>& rows) {
    std::vector<std::vector<std::string>> lines{{"Band"}};
    lines[0].insert(lines[0].end(), std::begin(kBandColumnTitles), std::end(kBandColumnTitles));
    for (const BandRow& row : rows) {
        lines.push_back({row.band});
        for (const long long number : BandCells(row)) lines.back().push_back(std::to_string(number));
    }
    std::vector<std::size_t> widths(lines[0].size(), 0);
    for (const auto& line : lines)
        for (std::size_t column = 0; column < line.size(); ++column)
            widths[column] = std::max(widths[column], line[column].size());
    for (const auto& line : lines) {
        text += "  " + line[0] + std::string(widths[0] - line[0].size(), ' ');
        for (std::size_t column = 1; column < line.size(); ++column)
            text += "  " + std::string(widths[column] - line[column].size(), ' ') + line[column];
        text += '\n';
    }
}

}  // namespace

std::string UbnFileName(const std::string& call) { return ReportFileStem(call) + ".txt"; }

std::string QsoAsLogged(const QsoLine& line, Verdict verdict) {
    const std::string call(line.call);
    return SpellingOf(verdict).showsExchange ? call + " " + Text(line.name) + " " + Text(line.number) : call;
}

std::string ClockNote(const ContestEntry& entry, bool corrected) {
    if (entry.clock.offset == 0) return "";
    return ClockOffsetText(entry.clock.offset) +
           (corrected ? "; the check allowed for it" : "; the check compared the times as logged");
}

UbnReports::UbnReports(const CheckedContest& contest) : contest_(contest), findings_(contest) {}

std::string UbnReports::NotInLog(const ContestEntry& entry, const QsoLine& ours) const {
    const int found = findings_.EntryOf(ours.call);
    const std::string call(ours.call);
    if (found < 0) return "not in " + call + "'s log";
    // What their log does hold of us, to show whether a band or a clock is off: the line nearest
    // in time on our band, else on any band. Times as the check compared them.
    const ContestEntry& theirs = contest_.entries[found];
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
    if (best < 0) return "not in " + call + "'s log";
    const QsoLine& nearest = theirs.submitted.qsos[best];
    const std::string when = TimeOf(nearest, ours);
    if (!bestOnBand)
        return "not in " + call + "'s log on " + contest_.BandName(ours.band) + "; " + call + " logged you on " +
               contest_.BandName(nearest.band) + " at " + when;
    const std::int64_t apart = CheckedMinute(theirs.submitted, nearest) - ourMinute;
    const bool corrected = entry.submitted.clockOffset != 0 || theirs.submitted.clockOffset != 0;
    return "not in " + call + "'s log within " + Minutes(kMatchWindowMinutes) + "; " + call + " logged you on " +
           contest_.BandName(nearest.band) + " at " + when + ", " + Minutes(std::llabs(apart)) +
           (apart < 0 ? " before" : " after") + " your " + Text(ours.time) +
           (corrected ? " once the logs' clock offsets are added" : "");
}

std::string UbnReports::Explanation(const ContestEntry& entry, std::size_t qso, const QsoVerdict& verdict) const {
    const QsoLine& ours = entry.submitted.qsos[qso];
    const QsoRef& ref = verdict.evidence;
    switch (verdict.verdict) {
        case Verdict::kKept: return "";
        case Verdict::kDupe:
            return "again on " + contest_.BandName(ours.band) + ", first worked at line " +
                   std::to_string(entry.submitted.qsos[ref.qso].line);
        case Verdict::kNotInLog: return verdict.ownCall ? "that is your own call" : NotInLog(entry, ours);
        case Verdict::kBustedCall: {
            const ContestEntry& near = contest_.entries[ref.log];
            const QsoLine& line = near.submitted.qsos[ref.qso];
            return Text(ours.call) + " sent no log; " + near.call + ", one character different, logged you at " +
                   TimeOf(line, ours) + " on " + contest_.BandName(line.band);
        }
        case Verdict::kBustedExchange: {
            const ContestEntry& theirs = contest_.entries[ref.log];
            const QsoLine& line = theirs.submitted.qsos[ref.qso];
            return Text(ours.call) + " sent " + Text(line.sentName) + " " + Text(line.sentNumber) +
                   " (their log: " + TimeOf(line, ours) + " on " + contest_.BandName(line.band) + ")";
        }
        case Verdict::kUnique: {
            const std::string call(ours.call);
            return call + " sent no log, and no other log has " + call + "; counted";
        }
        case Verdict::kOtherBand: return "on " + contest_.BandName(ours.band) + ", not the band of your entry";
    }
    return "";
}

std::string UbnReports::Explain(std::size_t index, std::size_t qso) const {
    // Goes through the same function as Report, so a page and a report give one wording for a QSO.
    return Explanation(contest_.entries[index], qso, contest_.verdicts[index][qso]);
}

std::string UbnReports::Report(std::size_t index) const {
    const ContestEntry& entry = contest_.entries[index];
    const VerdictCounts counts = CountVerdicts(contest_.verdicts[index]);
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
    if (entry.log.endOfLogLine == 0) text += std::string("Note: ") + kCutOffNote + "\n";
    if (entry.clock.offset != 0) text += "Note: " + ClockNote(entry, contest_.clocksCorrected) + "\n";

    AppendCategoryAndFile(text, entry);
    if (!entry.badLines.empty()) {
        AppendLine(text,
                   "\nLines skipped because they could not be read (%d):", static_cast<int>(entry.badLines.size()));
        for (const CabrilloProblem& problem : entry.badLines)
            AppendLine(text, "  %s:%d: %s", fileName.c_str(), problem.line, problem.message.c_str());
    }
    text += "\nBy band:\n";
    AppendBandTable(text, findings_.BandTable(index));
    AppendListed(text, index, counts);
    AppendLostMultipliers(text, index);
    AppendOtherLogLines(text, index);
    AppendTotals(text, entry, counts);
    return text;
}

void UbnReports::AppendListed(std::string& text, std::size_t index, const VerdictCounts& counts) const {
    const ContestEntry& entry = contest_.entries[index];
    const std::vector<QsoVerdict>& verdicts = contest_.verdicts[index];
    if (counts.listed == 0) {
        text += "\nNo QSO was removed or flagged.\n";
        return;
    }
    AppendLine(text, "\nQSOs removed or flagged (%d), by line of the log:", counts.listed);
    AppendLegend(text, counts);
    text += '\n';
    const int width = static_cast<int>(std::to_string(entry.submitted.qsos.back().line).size());
    for (std::size_t qso = 0; qso < verdicts.size(); ++qso) {
        const QsoVerdict& verdict = verdicts[qso];
        if (!Listed(SpellingOf(verdict.verdict))) continue;
        const QsoLine& ours = entry.submitted.qsos[qso];
        AppendLine(text, "  %*d %c %s %s %s %s%s%s", width, ours.line, UbnLetter(verdict.verdict),
                   BandWord(contest_, entry, qso).c_str(), Text(ours.date).c_str(), Text(ours.time).c_str(),
                   QsoAsLogged(ours, verdict.verdict).c_str(), kDash, Explanation(entry, qso, verdict).c_str());
    }
}

void UbnReports::AppendLostMultipliers(std::string& text, std::size_t index) const {
    const std::vector<LostMultiplier> lost = findings_.LostMultipliers(index);
    if (lost.empty()) return;
    const ContestEntry& entry = contest_.entries[index];
    AppendLine(text, "\nMultipliers lost (%d): calls your claim counts that no kept QSO brings",
               static_cast<int>(lost.size()));
    for (const LostMultiplier& call : lost) {
        text += "  " + call.call + ":";
        for (std::size_t i = 0; i < call.qsos.size(); ++i)
            text += std::string(i == 0 ? " line " : ", line ") +
                    std::to_string(entry.submitted.qsos[call.qsos[i]].line) + " " +
                    Term(contest_.verdicts[index][call.qsos[i]].verdict);
        text += '\n';
    }
}

void UbnReports::AppendOtherLogLines(std::string& text, std::size_t index) const {
    // Their call and line, what they logged where it is not this call, then the QSO's band and time.
    const auto append = [&](const std::vector<OtherLogLine>& lines, const char* heading, bool loggedAs) {
        if (lines.empty()) return;
        AppendLine(text, heading, static_cast<int>(lines.size()));
        for (const OtherLogLine& line : lines) {
            const ContestEntry& theirs = contest_.entries[line.entry];
            const QsoLine& qso = theirs.submitted.qsos[line.qso];
            text += "  " + theirs.call + " line " + std::to_string(qso.line) +
                    (loggedAs ? " logged " + Text(qso.call) : "") + ": " + BandWord(contest_, theirs, line.qso) + " " +
                    Text(qso.date) + " " + Text(qso.time) + '\n';
        }
    };
    append(findings_.LoggedYouNotInYourLog(index), "\nLogged you, not in your log (%d):", false);
    append(findings_.CopiedYourCallWrong(index), "\nCopied your call wrong (%d):", true);
}

void UbnReports::AppendTotals(std::string& text, const ContestEntry& entry, const VerdictCounts& counts) const {
    text += "\nChecked totals\n";
    std::string read = std::to_string(entry.submitted.qsos.size());
    if (!entry.badLines.empty())
        read += " (and " + Plural(entry.badLines.size(), "bad line", "bad lines") + " skipped)";
    AppendLine(text, "  QSO lines read:        %s", read.c_str());
    if (entry.log.skippedXQsos > 0) AppendLine(text, "  X-QSO lines, ignored:  %d", entry.log.skippedXQsos);
    AppendVerdictTotals(text, counts, SingleBand(entry));
    AppendLine(text, "  QSOs kept:             %d, %d of them unique (U)", counts.counted, counts.Of(Verdict::kUnique));
    AppendLine(text, "  Checked points:        %ld", static_cast<long>(entry.checked.points));
    AppendLine(text, "  Multipliers:           %ld", static_cast<long>(entry.checked.multipliers));
    AppendLine(text, "  Checked score:         %lld", static_cast<long long>(entry.checked.score));
    text += "  Claimed score:         ";
    AppendClaim(text, entry.log);
    text += '\n';
}
