/*
 * Settles which log is checked for a call in two passes over the files: the first leaves in a map
 * the index of the latest admitted file for each upper-case call, the second compares each
 * admitted file with that index.
 */
#include "tools/check-logs/resubmission.h"

#include "tools/host_side/ascii_text.h"

#include <cstddef>
#include <unordered_map>

namespace {

bool ModifiedLater(const SubmittedFile& a, const SubmittedFile& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    return a.fileName > b.fileName;  // std::string compares bytes as unsigned char
}

}  // namespace

std::vector<ResubmissionOutcome> ResolveResubmissions(const std::vector<SubmittedFile>& files) {
    std::unordered_map<std::string, std::size_t> latest;  // upper-case call -> its file checked
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].admitted) continue;
        const auto [slot, added] = latest.emplace(AsciiUpper(files[i].call), i);
        if (!added && ModifiedLater(files[i], files[slot->second])) slot->second = i;
    }
    std::vector<ResubmissionOutcome> outcomes(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A file not admitted keeps the kNotCandidate it was constructed with; at() below finds
        // every admitted call, as the first pass entered it.
        if (!files[i].admitted) continue;
        const std::size_t checked = latest.at(AsciiUpper(files[i].call));
        if (checked == i)
            outcomes[i].outcome = Resubmission::kChecked;
        else
            outcomes[i] = {Resubmission::kSuperseded, files[checked].fileName};
    }
    return outcomes;
}
