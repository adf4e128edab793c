// What a station's report and page show of its log beyond each line's verdict: the lines by band,
// the multipliers its claim counts that the check took away, and what the other logs hold of it
// (their lines with its call that its log lacks, and their calls one character off its own).
#pragma once

#include "tools/check-logs/checked_contest.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One row of the band table: a band's lines by what the check made of them, and their points.
struct BandRow {
    std::string band;  // the band table's name, "no contest band", or "Total"
    int qsoLines = 0, dupes = 0, removed = 0, otherBand = 0;
    int kept = 0;  // counted, uniques included
    long long points = 0;
};

// The band table's columns after the band, and a row's numbers in their order.
constexpr std::size_t kBandColumns = 6;
constexpr const char* kBandColumnTitles[kBandColumns] = {"QSO lines",  "Dupes", "Removed",
                                                         "Other band", "Kept",  "Checked points"};
std::array<long long, kBandColumns> BandCells(const BandRow& row);

// A multiplier the claim counts and the check does not: the call, and the claim's lines of it.
struct LostMultiplier {
    std::string call;
    std::vector<std::size_t> qsos;  // into the entry's submitted.qsos, in log order
};

// A line of another log that concerns this station.
struct OtherLogLine {
    std::size_t entry = 0;  // the other log's
    std::size_t qso = 0;    // into its submitted.qsos
};

// The band of a QSO line in one word: the band table's name, or for a frequency on no contest
// band the frequency as logged.
std::string BandWord(const CheckedContest& contest, const ContestEntry& entry, std::size_t qso);

// Whether the entry is for one band only, so that its lines on the others are other-band lines.
bool SingleBand(const ContestEntry& entry);

class StationFindings {
public:
    // Keeps a reference to `contest`. Its verdicts must all be found before the first question
    // about other logs' lines; the entries' points before the first band table.
    explicit StationFindings(const CheckedContest& contest);

    // The contest's bands in the band table's order, then the lines on no contest band if any,
    // then the total.
    std::vector<BandRow> BandTable(std::size_t entry) const;
    // The calls the log's own dupe rule counts (the first line of a call on a band), by their
    // module key, of which no line counts in the check; in the order of their first line.
    std::vector<LostMultiplier> LostMultipliers(std::size_t entry) const;
    // What the two below look up, every log's lines filed by the station they show, found now
    // rather than at the first look-up: on every core, a pass over the whole contest's verdicts.
    void FileOtherLogsLines() const {
        std::call_once(indexed_, [this] { IndexOtherLogs(); });
    }
    // Lines of other logs with this station's call that the check found not in its log.
    const std::vector<OtherLogLine>& LoggedYouNotInYourLog(std::size_t entry) const;
    // Busted calls in other logs whose one-character neighbour is this station.
    const std::vector<OtherLogLine>& CopiedYourCallWrong(std::size_t entry) const;

    // The entry of the log that took part from `call`, or -1.
    int EntryOf(std::string_view call) const;

private:
    void IndexOtherLogs() const;

    const CheckedContest& contest_;
    std::unordered_map<std::string_view, std::size_t> entryOfCall_;  // the logs that take part
    // By entry, once every verdict is known: found on the first question, from any thread.
    mutable std::once_flag indexed_;
    mutable std::vector<std::vector<OtherLogLine>> notInLog_, copiedWrong_;
};
