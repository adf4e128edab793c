// What a station's report adds to its verdicts, on logs whose verdicts are set by hand: the
// multipliers lost, counted as the module keys a call and as the host's dupe rule counts the
// claim, and the band table's rows with each line's points as the module gave them.
#include "tools/check-logs/station_findings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
    int band;
    const char* call;
    Verdict verdict;
    std::int32_t points;
};

// One log: line i + 1 of the file is `lines[i]`.
void OneLog(const std::vector<Line>& lines, CheckedContest& contest) {
    contest.bandNames = {"40M", "20M"};
    contest.entries = std::vector<ContestEntry>(1);
    contest.verdicts.resize(1);
    ContestEntry& entry = contest.entries[0];
    entry.call = "K1A";
    for (const Line& line : lines) {
        QsoLine qso;
        qso.line = static_cast<int>(entry.submitted.qsos.size()) + 1;
        qso.band = line.band;
        qso.call = line.call;
        entry.submitted.qsos.push_back(qso);
        contest.verdicts[0].push_back({line.verdict, {}, false});
        entry.checked.qsoPoints.push_back(line.points);
    }
}

TEST(StationFindings, MultipliersLostAreTheClaimsCallsWithNoLineKept) {
    CheckedContest contest;
    OneLog(
        {
            {1, "K5E", Verdict::kBustedExchange, 0},     // 1: lost, and on 40M too
            {1, "K5E", Verdict::kDupe, 0},               // 2: a dupe the claim does not count either
            {0, "K5E", Verdict::kNotInLog, 0},           // 3
            {1, "K6F", Verdict::kNotInLog, 0},           // 4: kept on another band
            {0, "K6F", Verdict::kKept, 1},               // 5
            {1, "W1ABCDEFGHIJ", Verdict::kNotInLog, 0},  // 6: its module key is also W1ABCDEFGHIK's
            {0, "W1ABCDEFGHIK", Verdict::kUnique, 1},    // 7
            {2, "K7G", Verdict::kOtherBand, 0},          // 8: on no contest band
        },
        contest);
    const std::vector<LostMultiplier> lost = StationFindings(contest).LostMultipliers(0);
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost[0].call, "K5E");
    EXPECT_EQ(lost[0].qsos, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(lost[1].call, "K7G");
    EXPECT_EQ(lost[1].qsos, (std::vector<std::size_t>{7}));
}

TEST(StationFindings, BandTableByBandThenOffTheBandsThenTotal) {
    const auto row = [](const BandRow& r) {
        return r.band + " " + std::to_string(r.qsoLines) + " " + std::to_string(r.dupes) + " " +
               std::to_string(r.removed) + " " + std::to_string(r.otherBand) + " " + std::to_string(r.kept) + " " +
               std::to_string(r.points);
    };
    const struct {
        const char* name;
        std::vector<Line> lines;
        std::vector<std::string> rows;
    } cases[] = {
        {"a row for each contest band, the empty ones too; none for no contest band without lines",
         {{1, "K5E", Verdict::kKept, 2}, {1, "K5E", Verdict::kDupe, 0}, {1, "K6F", Verdict::kBustedCall, 0}},
         {"40M 0 0 0 0 0 0", "20M 3 1 1 0 1 2", "Total 3 1 1 0 1 2"}},
        {"lines on no contest band in a row of their own, with the points the module gave them",
         {{0, "K5E", Verdict::kUnique, 1},
          {2, "K6F", Verdict::kKept, 0},
          {5, "K7G", Verdict::kOtherBand, 0},
          {0, "K8H", Verdict::kNotInLog, 0},
          {0, "K9I", Verdict::kBustedExchange, 0}},
         {"40M 3 0 2 0 1 1", "20M 0 0 0 0 0 0", "no contest band 2 0 0 1 1 0", "Total 5 0 2 1 2 1"}},
    };
    for (const auto& c : cases) {
        CheckedContest contest;
        OneLog(c.lines, contest);
        std::vector<std::string> rows;
        for (const BandRow& r : StationFindings(contest).BandTable(0)) rows.push_back(row(r));
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

}  // namespace
