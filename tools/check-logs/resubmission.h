// A station that sends its log again has the last one checked: of the admitted logs with one call,
// the one whose file was modified last (at equal times, the file name last in byte order). Each
// other one is superseded by it, and named so in rejected.txt. A log that is not admitted for
// another reason (another contest's, unreadable, ...) is no candidate and supersedes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SubmittedFile {
    std::string fileName;
    std::string call;           // the log's CALLSIGN; compared in upper case
    std::int64_t modified = 0;  // the file's modification time, in any unit that orders
    bool admitted = false;      // passes every other rule of admission
};

enum class Resubmission {
    kNotCandidate,  // not admitted for another reason
    kChecked,       // the call's log that is checked
    kSuperseded,    // a later file from the call is checked instead
};

struct ResubmissionOutcome {
    Resubmission outcome = Resubmission::kNotCandidate;
    std::string checkedFile;  // kSuperseded: the file name of the log checked in its place
};

// One outcome per file, in input order.
std::vector<ResubmissionOutcome> ResolveResubmissions(const std::vector<SubmittedFile>& files);
