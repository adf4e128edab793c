// The clock offsets of a contest's logs: found from the times as logged, over every line of a log
// (its other-band lines too), and shown whether or not the check corrects for them; with the
// correction the cross-check compares logged time plus offset, and the report says so.
#include "tools/check-logs/contest_clocks.h"

#include "tests/support/submitted_contest.h"
#include "tools/check-logs/results_file.h"
#include "tools/check-logs/ubn_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every station sends OPR 1.
std::string QsoText(const char* kilohertz, int minute, const std::string& from, const std::string& to) {
    char line[96];
    std::snprintf(line, sizeof line, "QSO: %s CW 2026-12-16 %02d%02d %s OPR 1 %s OPR 1", kilohertz, minute / 60,
                  minute % 60, from.c_str(), to.c_str());
    return line;
}

// K1A logs ten partners 30 minutes before they log it, and K2K 50 minutes before: K1A's clock is 30
// minutes behind. `k1aHeader` goes before K1A's QSO lines.
std::vector<LogFile> ClockContest(const std::string& k1aHeader) {
    std::vector<std::string> k1aLines = {k1aHeader};
    std::vector<LogFile> files;
    for (int i = 0; i <= 10; ++i) {
        const std::string partner = std::string("K2") + static_cast<char>('A' + i);
        const int theirMinute = 13 * 60 + 5 * i;
        k1aLines.push_back(QsoText("14025", theirMinute - (i < 10 ? 30 : 50), "K1A", partner));
        files.push_back({partner + ".log", LogText(partner, {QsoText("14025", theirMinute, partner, "K1A")})});
    }
    files.push_back({"K1A.log", LogText("K1A", k1aLines)});
    return files;
}

TEST(ClockOffsets, FoundFromTheTimesAsLoggedWithOrWithoutTheCorrection) {
    for (const bool correct : {false, true}) {
        SCOPED_TRACE(correct ? "corrected" : "as logged");
        CheckedContest contest;
        CheckSubmitted(ClockContest("CATEGORY-BAND: ALL"), contest, correct);
        EXPECT_EQ(contest.clocksCorrected, correct);
        const ContestEntry& k1a = contest.entries.back();
        EXPECT_EQ(k1a.clock.offset, 30);
        EXPECT_EQ(k1a.clock.support, 10);
        EXPECT_EQ(k1a.clock.matched, 11);
        for (std::size_t i = 0; i + 1 < contest.entries.size(); ++i)
            EXPECT_EQ(contest.entries[i].clock.offset, 0) << contest.entries[i].call;
        const std::string csv = ResultsCsv(contest);
        EXPECT_NE(csv.find(",SINGLE-OP ALL HIGH,,,0,30,yes,K1A.log\n"), std::string::npos) << csv;

        // The ten QSOs match only with the correction; K2K's is 50 minutes off as logged, 20 corrected.
        const std::vector<QsoVerdict>& verdicts = contest.verdicts.back();
        ASSERT_EQ(verdicts.size(), 11u);
        for (std::size_t qso = 0; qso < 10; ++qso)
            EXPECT_EQ(UbnLetter(verdicts[qso].verdict), correct ? ' ' : 'N') << "line " << qso;
        ASSERT_EQ(verdicts[10].verdict, Verdict::kNotInLog);
        EXPECT_EQ(UbnReports(contest).Explain(contest.entries.size() - 1, 10),
                  correct ? "not in K2K's log within 10 minutes; K2K logged you on 20M at 1350, 20 minutes after your "
                            "1300 once the logs' clock offsets are added"
                          : "not in K2K's log within 10 minutes; K2K logged you on 20M at 1350, 50 minutes after your "
                            "1300");
    }
}

TEST(ClockOffsets, ASingleBandEntrysOtherBandLinesCountToo) {
    CheckedContest contest;
    CheckSubmitted(ClockContest("CATEGORY-BAND: 40M"), contest, true);
    const ContestEntry& k1a = contest.entries.back();
    EXPECT_EQ(k1a.clock.offset, 30);
    for (const QsoVerdict& verdict : contest.verdicts.back()) EXPECT_EQ(verdict.verdict, Verdict::kOtherBand);
}

TEST(ClockOffsets, ALogLeftOutHasNoneAndIsNoPartner) {
    std::vector<LogFile> files = ClockContest("CATEGORY-BAND: ALL");
    files[0].text = LogText("K2A", {QsoText("14025", 13 * 60, "K2A", "K1A")}, "OTHER");
    CheckedContest contest;
    CheckSubmitted(files, contest, true);
    EXPECT_FALSE(contest.entries[0].TakesPart());
    EXPECT_EQ(contest.entries[0].clock.support, 0);
    // Nine partners are fewer than the ten the offset needs.
    EXPECT_EQ(contest.entries.back().clock.offset, 0);
    EXPECT_EQ(contest.entries.back().clock.support, 9);
}

}  // namespace
