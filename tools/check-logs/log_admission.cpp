#include "tools/check-logs/log_admission.h"

#include "tools/check-logs/parallel_for.h"
#include "tools/host_side/category.h"
#include "tools/host_side/contest_tag.h"
#include "tools/host_side/message_text.h"

#include "tools/check-logs/resubmission.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

bool IsCallCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; }

// A call a QSO line of another log could hold: what the reader accepts in a call field. It also
// names the log's report file, so it must be a safe file name.
bool IsCallSign(const std::string& call) {
    // The length is tested before the characters; an empty call would otherwise pass the loop
    // without a single test.
    if (call.empty() || call.size() > static_cast<std::size_t>(kMaxCabrilloCall)) return false;
    for (char c : call)
        if (!IsCallCharacter(c)) return false;
    return true;
}

void Reject(ContestEntry& entry, Rejection rejection, std::string reason) {
    entry.rejection = rejection;
    entry.reason = std::move(reason);
}

std::string BadLineCount(std::size_t count) { return std::to_string(count) + " bad line" + (count == 1 ? "" : "s"); }

// The reasons a log has on its own, the first that applies.
void RejectUnusable(ContestEntry& entry, const std::string& contestTag) {
    // The order decides which reason is reported when several apply. A file that was not read
    // comes first, since its contest and lines would be missing as well and would give a
    // misleading reason.
    if (!entry.read) {
        Reject(entry, Rejection::kUnreadable, "the file cannot be read (" + ShortField(entry.readError) + ")");
    } else if (entry.log.contest.empty()) {
        Reject(entry, Rejection::kOtherContest,
               "the log has no CONTEST: line; this check takes " + contestTag + " logs");
    } else if (!NamesContest(entry.log.contest, contestTag)) {
        Reject(entry, Rejection::kOtherContest,
               "the log is for another contest: CONTEST: " + ShortField(entry.log.contest) + " (line " +
                   std::to_string(entry.log.contestLine) + "), this check takes " + contestTag + " logs");
    } else if (entry.submitted.qsos.empty()) {
        // Lines that were skipped as bad are told apart from a log without any, so the sender
        // learns the count and where the first one is.
        const std::string lines = entry.badLines.empty()
                                      ? "the log has no QSO lines"
                                      : "none of its QSO lines could be read (" + BadLineCount(entry.badLines.size()) +
                                            ", the first at line " + std::to_string(entry.badLines.front().line) +
                                            ": " + ShortField(entry.badLines.front().message) + ")";
        Reject(entry, Rejection::kNoQso, lines);
    } else if (!IsCallSign(entry.call)) {
        // entry.call may come from the first QSO line, so the message looks at the CALLSIGN field
        // itself to tell a missing header from a malformed one.
        Reject(entry, Rejection::kBadCall,
               entry.log.callSign.empty()
                   ? "the log has no CALLSIGN: line"
                   : "its CALLSIGN '" + ShortField(entry.call) + "' is no call sign (A-Z, 0-9 and /, at most " +
                         std::to_string(kMaxCabrilloCall) + " characters)");
    }
}

// Each earlier log of a call names the file checked in its place, and that file lists it.
void SupersedeResubmissions(std::vector<ContestEntry>& entries, const std::vector<ResubmissionOutcome>& outcomes) {
    std::unordered_map<std::string_view, ContestEntry*> byFile;  // the folder's names are distinct
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (outcomes[i].outcome == Resubmission::kChecked) byFile.emplace(entries[i].fileName, &entries[i]);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (outcomes[i].outcome != Resubmission::kSuperseded) continue;
        ContestEntry& entry = entries[i];
        entry.checkedInstead = outcomes[i].checkedFile;
        Reject(
            entry, Rejection::kSuperseded,
            entry.call + " sent a later log, " + QuotedFileName(entry.checkedInstead) + ", which is checked instead");
        byFile.at(entry.checkedInstead)->superseded.push_back(entry.fileName);
    }
}

}  // namespace

const char* RejectionCode(Rejection rejection) {
    switch (rejection) {
        case Rejection::kNone: return "";
        case Rejection::kUnreadable: return "unreadable";
        case Rejection::kOtherContest: return "other-contest";
        case Rejection::kNoQso: return "no-qso";
        case Rejection::kBadCall: return "bad-call";
        case Rejection::kSuperseded: return "superseded";
        case Rejection::kNotLogName: return "not-a-log";
        case Rejection::kFolder: return "folder";
        case Rejection::kDanglingLink: return "dangling-link";
        case Rejection::kNotRegularFile: return "not-a-file";
        case Rejection::kEmpty: return "empty";
        case Rejection::kTooLarge: return "too-large";
    }
    return "?";
}

std::string OwnCallOf(const ContestEntry& entry) {
    return entry.log.callSign.empty() ? std::string(entry.firstSentCall) : entry.log.callSign;
}

void AdmitLogs(std::vector<ContestEntry>& entries, const std::string& contestTag) {
    // Each entry on its own first, on every core; then the resubmissions, which need them all.
    ParallelFor(entries.size(), [&](std::size_t i) {
        ContestEntry& entry = entries[i];
        entry.call = entry.read ? OwnCallOf(entry) : std::string();
        entry.checkedInstead.clear();
        entry.superseded.clear();
        if (entry.listed != Rejection::kNone) {
            entry.rejection = entry.listed;  // its reason was given with the listing
        } else {
            entry.rejection = Rejection::kNone;
            entry.reason.clear();
            RejectUnusable(entry, contestTag);
        }
        if (entry.TakesPart()) entry.category = CategoryOfLog(entry.log);
    });
    std::vector<SubmittedFile> files;
    files.reserve(entries.size());
    for (const ContestEntry& entry : entries)
        files.push_back({entry.fileName, entry.call, entry.modified, entry.TakesPart()});
    SupersedeResubmissions(entries, ResolveResubmissions(files));
    for (ContestEntry& entry : entries) {
        entry.submitted.call = entry.call;
        entry.submitted.rejected = !entry.TakesPart();
        if (entry.submitted.rejected) {
            entry.submitted.qsos.clear();
        }
    }
}
