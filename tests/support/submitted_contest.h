// A contest of logs given as text, read and checked by check-logs' portable parts as check-logs
// does, without the module: band indexes from a table of the module's six bands, the module's
// field widths (14 and 6 characters), the checked totals left for the test to set.
#pragma once

#include "tools/check-logs/check_input.h"
#include "tools/check-logs/checked_contest.h"
#include "tools/check-logs/contest_clocks.h"
#include "tools/check-logs/log_admission.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr ExchangeCapacity kModuleCapacity = {14, 6};

inline int TestBandOf(long kilohertz) {
    static const long kEdges[][2] = {{1800, 2000},   {3500, 4000},   {7000, 7300},
                                     {14000, 14350}, {21000, 21450}, {28000, 29700}};
    for (int band = 0; band < 6; ++band)
        if (kilohertz >= kEdges[band][0] && kilohertz <= kEdges[band][1]) return band;
    return 6;
}

struct LogFile {
    std::string name;
    std::string text;
    bool readable = true;
    std::int64_t modified = 0;  // as the listing gives it
};

// Reads each file's text into its entry, as ReadLogs does with a file's bytes.
inline void ReadEntry(const LogFile& file, ContestEntry& entry) {
    entry.fileName = file.name;
    entry.modified = file.modified;
    entry.read = file.readable;
    if (!file.readable) {
        entry.readError = "Access denied";
        return;
    }
    ParseCabrillo(file.text, entry.log);
    TakeQsoLines(entry, TestBandOf, kModuleCapacity);
}

// The contest read, its logs admitted, their other-band lines marked and clocks found (and, with
// `correctClocks`, corrected for), then cross-checked, as check-logs does it.
inline void CheckSubmitted(const std::vector<LogFile>& files, CheckedContest& contest, bool correctClocks = false) {
    contest.contestName = "Dravik Torvane";
    contest.bandNames = {"160M", "80M", "40M", "20M", "15M", "10M"};
    contest.entries = std::vector<ContestEntry>(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) ReadEntry(files[i], contest.entries[i]);
    AdmitLogs(contest.entries, "DRAVIK-TORVANE");
    for (ContestEntry& entry : contest.entries)
        if (entry.TakesPart()) MarkOtherBandLines(entry, contest.bandNames);
    FindClockOffsets(contest, correctClocks);
    std::vector<SubmittedLog> logs;
    for (ContestEntry& entry : contest.entries) logs.push_back(std::move(entry.submitted));
    contest.verdicts = CrossCheck(logs).AllVerdicts();
    for (std::size_t i = 0; i < logs.size(); ++i) contest.entries[i].submitted = std::move(logs[i]);
}

// A log file's text: the header for `call` and CONTEST `contest`, then `lines`.
inline std::string LogText(const std::string& call, const std::vector<std::string>& lines,
                           const std::string& contest = "DRAVIK-TORVANE") {
    std::string text = "START-OF-LOG: 3.0\nCALLSIGN: " + call + "\nCONTEST: " + contest + "\n";
    for (const std::string& line : lines) text += line + "\n";
    return text + "END-OF-LOG:\n";
}
