#include "tools/check-logs/results_file.h"

#include "tools/check-logs/log_admission.h"
#include "tools/host_side/message_text.h"

#include <algorithm>
#include <vector>

namespace {

// The count columns that results.csv has always had; other band came later and stands after them.
bool InFirstColumns(const VerdictSpelling& spelling) {
    return Listed(spelling) && spelling.verdict != Verdict::kOtherBand;
}

std::string HeaderLine() {
    std::string header = "call,claimed_score,qsos,";
    for (const VerdictSpelling& spelling : VerdictTable())
        if (InFirstColumns(spelling)) header += spelling.csvColumn + ',';
    return header +
           "checked_qsos,checked_points,checked_mults,checked_score,"
           "category,place,category_place,other_band,clock_offset,complete,file\n";
}

std::string PlaceField(int place) { return place == kNoPlace ? "" : std::to_string(place); }

// The file name as rejected.txt writes it, and in quotes too where a comma would split it.
std::string FileField(const std::string& name) {
    const std::string quoted = QuotedFileName(name);
    return quoted.front() != '"' && quoted.find(',') != std::string::npos ? '"' + quoted + '"' : quoted;
}

// The columns after the twelve: the entry's category, places, other-band lines, clock offset,
// whether the log ends with END-OF-LOG, and the file checked.
std::string EntryColumns(const ContestEntry& entry, const VerdictCounts& counts) {
    return CategoryText(entry.category.category) + ',' + PlaceField(entry.places.overall) + ',' +
           PlaceField(entry.places.inCategory) + ',' + std::to_string(counts.Of(Verdict::kOtherBand)) + ',' +
           std::to_string(entry.clock.offset) + ',' + (entry.log.endOfLogLine != 0 ? "yes" : "no") + ',' +
           FileField(entry.fileName);
}

// A call that would not read as one field of the line (none, or one with a blank or a control
// character) shows as "-"; a long one is cut.
std::string CallField(const std::string& call) {
    const bool oneField = !call.empty() && std::all_of(call.begin(), call.end(), [](char c) {
        // The cast keeps bytes from 0x80 up, which can be negative as a plain char, from passing
        // for control characters.
        return static_cast<unsigned char>(c) > ' ' && c != 0x7F;
    });
    return oneField ? ShortField(call) : "-";
}

}  // namespace

std::string ResultsCsv(const CheckedContest& contest) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < contest.entries.size(); ++i)
        if (contest.entries[i].TakesPart()) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ContestEntry &first = contest.entries[a], &second = contest.entries[b];
        if (first.checked.score != second.checked.score) return first.checked.score > second.checked.score;
        return first.call < second.call;
    });
    std::string csv = HeaderLine();
    for (const std::size_t i : order) {
        const ContestEntry& entry = contest.entries[i];
        const VerdictCounts counts = CountVerdicts(contest.verdicts[i]);
        const std::string claimed = entry.log.hasClaimedScore ? std::to_string(entry.log.claimedScore) : "";
        csv += entry.call + ',' + claimed + ',' + std::to_string(entry.submitted.qsos.size()) + ',';
        for (const VerdictSpelling& spelling : VerdictTable())
            if (InFirstColumns(spelling)) csv += std::to_string(counts.Of(spelling.verdict)) + ',';
        for (const long long field :
             {static_cast<long long>(counts.counted), static_cast<long long>(entry.checked.points),
              static_cast<long long>(entry.checked.multipliers)})
            csv += std::to_string(field) + ',';
        csv += std::to_string(entry.checked.score) + ',' + EntryColumns(entry, counts) + '\n';
    }
    return csv;
}

std::string RejectedList(const CheckedContest& contest) {
    std::vector<const ContestEntry*> rejected;
    for (const ContestEntry& entry : contest.entries)
        if (!entry.TakesPart()) rejected.push_back(&entry);
    std::sort(rejected.begin(), rejected.end(),
              [](const ContestEntry* a, const ContestEntry* b) { return a->fileName < b->fileName; });
    std::string text = "# Logs that take no part in the check, by file name: FILE CALL REASON \xE2\x80\x94 why\n";
    for (const ContestEntry* entry : rejected)
        text += QuotedFileName(entry->fileName) + ' ' + CallField(entry->call) + ' ' + RejectionCode(entry->rejection) +
                " \xE2\x80\x94 " + entry->reason + '\n';
    return text;
}
