/*
 * Gathers the warnings of a scored log into one list. CollectWarnings runs one check after
 * another; each appends to the shared vector and stays silent when it finds nothing, and a stable
 * sort by line comes last. Some checks read only the parsed log, others what the replay recorded
 * or the score and operator passed in. None of them changes the log or the score.
 */
#include "tools/score-log/log_warnings.h"
#include "tools/host_side/host_score.h"
#include "tools/host_side/message_text.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

std::string Text(std::string_view text) { return std::string(text); }

std::string SentExchange(const CabrilloQso& qso) {
    return Text(qso.sentCall) + " " + Text(qso.sentName) + " " + Text(qso.sentNumber);
}

void WarnFullTable(const FullTable& table, long multipliers, std::vector<html::LogWarning>& warnings) {
    if (table.firstLine == 0) return;
    warnings.push_back({table.firstLine, "the module's multiplier table is full at " + std::to_string(multipliers) +
                                             " multipliers: from this QSO on, " + std::to_string(table.calls) +
                                             " new calls got no multiplier (the first " + table.firstCall + ")"});
}

// The warning stands at the later call's line and names the line of the earlier one, whose
// multiplier it shares.
void WarnSharedKeys(const std::vector<SharedCallKey>& shared, std::vector<html::LogWarning>& warnings) {
    for (const SharedCallKey& key : shared)
        warnings.push_back({key.line, key.call + " shares its first " + std::to_string(kCallKeyLength) +
                                          " characters with " + key.earlierCall + " (line " +
                                          std::to_string(key.earlierLine) +
                                          "): the module counts the two as one multiplier"});
}

void WarnClaimedScore(const CabrilloLog& log, long long score, std::vector<html::LogWarning>& warnings) {
    if (log.claimedScoreLine == 0) return;
    if (!log.hasClaimedScore) {
        warnings.push_back({log.claimedScoreLine, "CLAIMED-SCORE '" + ShortField(log.claimedScoreText) +
                                                      "' cannot be read: not a whole number"});
    } else if (log.claimedScore != score) {
        // The difference is claimed minus scored: a claim of 1200 against 1150 is off by 50, a
        // claim of 1100 off by -50.
        warnings.push_back({log.claimedScoreLine, "CLAIMED-SCORE " + std::to_string(log.claimedScore) +
                                                      " does not agree with the score " + std::to_string(score) +
                                                      " (off by " + std::to_string(log.claimedScore - score) + ")"});
    }
}

// At the last QSO, which brought the score to what it is.
void WarnPastModuleRange(const CabrilloLog& log, long long score, std::int32_t moduleScore,
                         std::vector<html::LogWarning>& warnings) {
    // The check for an empty log must come before back(), which needs a QSO.
    if (!PastModuleRange(score) || log.qsos.empty()) return;
    warnings.push_back({log.qsos.back().line, PastModuleRangeNote(score, moduleScore)});
}

void WarnBadLines(const std::vector<CabrilloProblem>& problems, std::vector<html::LogWarning>& warnings) {
    for (const CabrilloProblem& problem : problems) warnings.push_back({problem.line, "skipped: " + problem.message});
}

void WarnEndOfLog(const CabrilloLog& log, std::vector<html::LogWarning>& warnings) {
    // Without the end line no QSO can come after it, so the count below is skipped.
    if (log.endOfLogLine == 0) {
        warnings.push_back({log.lastLine, "no END-OF-LOG: line; the log may be cut off after this line"});
        return;
    }
    const auto after =
        std::count_if(log.qsos.begin(), log.qsos.end(), [](const CabrilloQso& q) { return q.afterEndOfLog; });
    if (after == 0) return;
    // One warning covers all such QSOs and stands at the first. The search always finds one, since
    // the count is not zero here.
    const auto first =
        std::find_if(log.qsos.begin(), log.qsos.end(), [](const CabrilloQso& q) { return q.afterEndOfLog; });
    warnings.push_back({first->line, std::to_string(after) + " QSO line" + (after == 1 ? "" : "s") +
                                         " after END-OF-LOG: (line " + std::to_string(log.endOfLogLine) +
                                         "), scored all the same"});
}

void WarnOperator(const CabrilloLog& log, const ScoredOperator& scored, std::vector<html::LogWarning>& warnings) {
    // Only an operator loaded from a state file is compared with the log.
    if (!scored.fromStateFile || log.qsos.empty()) return;
    const CabrilloQso& first = log.qsos.front();
    // The comparison is of text, so "7" and "007" differ. Only the first QSO is looked at; later
    // changes are left to WarnSentExchangeChanges.
    if (first.sentName == scored.name && first.sentNumber == scored.number) return;
    warnings.push_back({first.line, "the log's sent exchange " + Text(first.sentName) + " " + Text(first.sentNumber) +
                                        " differs from the operator " + scored.name + " " + scored.number +
                                        " loaded from " + scored.statePath + "; the sheet shows " + scored.name + " " +
                                        scored.number});
}

// Each sent exchange that the log changes to, once, at its first QSO.
void WarnSentExchangeChanges(const CabrilloLog& log, std::vector<html::LogWarning>& warnings) {
    // The set holds views and copies no text, so the log must stay unchanged while it is in use.
    std::set<std::tuple<std::string_view, std::string_view, std::string_view>> seen;
    const CabrilloQso* previous = nullptr;
    for (const CabrilloQso& qso : log.qsos) {
        const bool isNew = seen.emplace(qso.sentCall, qso.sentName, qso.sentNumber).second;
        if (isNew && previous != nullptr)
            warnings.push_back({qso.line, "the sent exchange changes to " + SentExchange(qso) + " (it was " +
                                              SentExchange(*previous) + " up to line " +
                                              std::to_string(previous->line) + ")"});
        previous = &qso;
    }
}

}  // namespace

std::vector<html::LogWarning> CollectWarnings(const CabrilloLog& log, const ReplayResult& replay, long multipliers,
                                              long long score, std::int32_t moduleScore,
                                              const ScoredOperator& scoredOperator) {
    std::vector<html::LogWarning> warnings;
    WarnFullTable(replay.fullTable, multipliers, warnings);
    WarnSharedKeys(replay.sharedKeys, warnings);
    WarnClaimedScore(log, score, warnings);
    WarnPastModuleRange(log, score, moduleScore, warnings);
    WarnBadLines(log.problems, warnings);
    // Lines that parsed but were refused in the replay get the same wording as the reader's own.
    WarnBadLines(replay.problems, warnings);
    WarnEndOfLog(log, warnings);
    WarnOperator(log, scoredOperator, warnings);
    WarnSentExchangeChanges(log, warnings);
    // The sort must be stable: warnings on the same line keep the order of the calls above.
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const html::LogWarning& a, const html::LogWarning& b) { return a.line < b.line; });
    return warnings;
}
