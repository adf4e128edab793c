// The report a station gets on its log, compared whole on a small contest whose reports have
// something in every section (tests/support/station_contest.h): the text is what the station
// reads, and a parser of ours reads its QSO lines. Then what changes it: no claim, nothing
// removed, a score past the module's range, a log cut off, a clock allowed for, a stranger's file
// name.
#include "tools/check-logs/ubn_report.h"

#include "resources/version.h"
#include "tests/support/station_contest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using station_contest::kDay;
using station_contest::Qso;

const char kReportK1A[] = R"(Dravik Torvane log check of K1A (K1A.log) (check-logs )" TORVANE_VERSION R"()
Checked score: 6; claimed: 99

Category: SINGLE-OP ALL HIGH
  CATEGORY-POWER is "QRO", none of HIGH, LOW, QRP: taken as HIGH
File checked: K1A.log
  It supersedes K1A-early.log, from the same call

Lines skipped because they could not be read (1):
  K1A.log:16: bad QSO line: call sign 'W1ABCDEFGHIJKL' is longer than 13 characters

By band:
  Band             QSO lines  Dupes  Removed  Other band  Kept  Checked points
  160M                     0      0        0           0     0               0
  80M                      0      0        0           0     0               0
  40M                      1      0        1           0     0               0
  20M                      6      1        3           0     2               2
  15M                      1      0        1           0     0               0
  10M                      1      0        1           0     0               0
  no contest band          1      0        0           0     1               0
  Total                   10      1        6           0     3               2

QSOs removed or flagged (8), by line of the log:
  D  dupe: worked before on the same band; not counted
  N  not in log: the other station's log has no QSO with you on that band within 10 minutes,
     or the call is your own; removed
  B  busted call: that call sent no log, but a call one character different logged you
     then; removed
  X  busted exchange: the other station sent another name or number than you logged; removed
  U  unique: that call sent no log, and no other log has it; counted

   9 D 20M 2026-12-16 1310 K2B — again on 20M, first worked at line 8
  10 N 40M 2026-12-16 1320 K2B — not in K2B's log within 10 minutes; K2B logged you on 40M at 1350, 30 minutes after your 1320
  11 N 15M 2026-12-16 1330 K2B — not in K2B's log on 15M; K2B logged you on 40M at 1350
  12 N 20M 2026-12-16 1340 K1A — that is your own call
  13 B 20M 2026-12-16 1400 K2X BOB 0357 — K2X sent no log; K2B, one character different, logged you at 1401 on 20M
  14 X 20M 2026-12-16 1410 K3C CAL 34 — K3C sent CAL 33 (their log: 1411 on 20M)
  15 U 20M 2026-12-16 1420 K9Z ZED 99 — K9Z sent no log, and no other log has K9Z; counted
  18 N 10M 2026-12-17 0010 K2B — not in K2B's log within 10 minutes; K2B logged you on 10M at 2026-12-16 2355, 15 minutes before your 0010

Multipliers lost (2): calls your claim counts that no kept QSO brings
  K1A: line 12 not in log
  K2X: line 13 busted call

Logged you, not in your log (2):
  K2B line 5: 40M 2026-12-16 1350
  K2B line 7: 10M 2026-12-16 2355

Copied your call wrong (1):
  K3C line 8 logged K1AA: 20M 2026-12-16 1412

Checked totals
  QSO lines read:        10 (and 1 bad line skipped)
  Dupes (D):             1
  Not in log (N):        4
  Busted calls (B):      1
  Busted exchanges (X):  1
  QSOs kept:             3, 1 of them unique (U)
  Checked points:        2
  Multipliers:           3
  Checked score:         6
  Claimed score:         99
)";

const char kReportK2B[] = R"(Dravik Torvane log check of K2B (K2B.log) (check-logs )" TORVANE_VERSION R"()
Checked score: 1; claimed: none (the log has no CLAIMED-SCORE)
Note: your log's times are about 30 minutes behind the other logs': check the computer's clock; the check compared the times as logged

Category: SINGLE-OP ALL HIGH
  CATEGORY-OPERATOR is missing: taken as SINGLE-OP
  CATEGORY-BAND is missing: taken as ALL
  CATEGORY-POWER is missing: taken as HIGH
File checked: K2B.log

By band:
  Band   QSO lines  Dupes  Removed  Other band  Kept  Checked points
  160M           0      0        0           0     0               0
  80M            0      0        0           0     0               0
  40M            1      0        1           0     0               0
  20M            2      1        0           0     1               1
  15M            0      0        0           0     0               0
  10M            1      0        1           0     0               0
  Total          4      1        2           0     1               1

QSOs removed or flagged (3), by line of the log:
  D  dupe: worked before on the same band; not counted
  N  not in log: the other station's log has no QSO with you on that band within 10 minutes,
     or the call is your own; removed

  5 N 40M 2026-12-16 1350 K1A — not in K1A's log within 10 minutes; K1A logged you on 40M at 1320, 30 minutes before your 1350
  6 D 20M 2026-12-16 1401 K1A — again on 20M, first worked at line 4
  7 N 10M 2026-12-16 2355 K1A — not in K1A's log within 10 minutes; K1A logged you on 10M at 2026-12-17 0010, 15 minutes after your 2355

Logged you, not in your log (3):
  K1A line 10: 40M 2026-12-16 1320
  K1A line 11: 15M 2026-12-16 1330
  K1A line 18: 10M 2026-12-17 0010

Copied your call wrong (1):
  K1A line 13 logged K2X: 20M 2026-12-16 1400

Checked totals
  QSO lines read:        4
  Dupes (D):             1
  Not in log (N):        2
  Busted calls (B):      0
  Busted exchanges (X):  0
  QSOs kept:             1, 0 of them unique (U)
  Checked points:        1
  Multipliers:           1
  Checked score:         1
  Claimed score:         none (the log has no CLAIMED-SCORE)
)";

const char kReportK3C[] = R"(Dravik Torvane log check of K3C (K3C.log) (check-logs )" TORVANE_VERSION R"()
Checked score: 1; claimed: none (the log has no CLAIMED-SCORE)

Category: SINGLE-OP 20M LOW
File checked: K3C.log

By band:
  Band             QSO lines  Dupes  Removed  Other band  Kept  Checked points
  160M                     0      0        0           0     0               0
  80M                      0      0        0           0     0               0
  40M                      0      0        0           0     0               0
  20M                      2      0        1           0     1               1
  15M                      0      0        0           0     0               0
  10M                      0      0        0           0     0               0
  no contest band          1      0        0           1     0               0
  Total                    3      0        1           1     1               1

QSOs removed or flagged (2), by line of the log:
  B  busted call: that call sent no log, but a call one character different logged you
     then; removed
  O  other band: not on the band of your entry's category; not counted, and not checked

  8 B 20M 2026-12-16 1412 K1AA ANN 11 — K1AA sent no log; K1A, one character different, logged you at 1410 on 20M
  9 O 18100 2026-12-17 0007 K1A — on no contest band, not the band of your entry

Multipliers lost (1): calls your claim counts that no kept QSO brings
  K1AA: line 8 busted call

Checked totals
  QSO lines read:        3
  Dupes (D):             0
  Not in log (N):        0
  Busted calls (B):      1
  Busted exchanges (X):  0
  Other band (O):        1
  QSOs kept:             1, 0 of them unique (U)
  Checked points:        1
  Multipliers:           1
  Checked score:         1
  Claimed score:         none (the log has no CLAIMED-SCORE)
)";

// Splits at newlines and keeps empty lines, so the position of a blank line can be checked too.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class UbnReport : public ::testing::Test {
protected:
    void SetUp() override { station_contest::Check(contest_); }
    std::vector<std::string> Report(std::size_t entry) const { return Lines(UbnReports(contest_).Report(entry)); }
    CheckedContest contest_;
};

TEST_F(UbnReport, EveryStationsReportWhole) {
    const struct {
        std::size_t entry;
        const char* report;
    } cases[] = {{0, kReportK1A}, {1, kReportK2B}, {2, kReportK3C}};
    const UbnReports reports(contest_);
    for (const auto& c : cases) EXPECT_EQ(reports.Report(c.entry), c.report) << contest_.entries[c.entry].call;
}

TEST_F(UbnReport, TheClockNoteSaysWhenTheCheckAllowedForIt) {
    contest_.clocksCorrected = true;
    const std::vector<std::string> report = Report(1);
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[2],
              "Note: your log's times are about 30 minutes behind the other logs': check the computer's clock; the "
              "check allowed for it");
}

TEST(UbnReportOfACleanLog, SaysSoWhenNothingWasRemovedAndWhenNothingWasClaimed) {
    CheckedContest contest;
    CheckSubmitted({{"K2B.log", LogText("K2B", {Qso("14025", kDay, "1301", "K2B", "BOB 1", "K1A", "ANN 11")})},
                    {"K1A.log", LogText("K1A", {Qso("14025", kDay, "1300", "K1A", "ANN 11", "K2B", "BOB 1")})}},
                   contest);
    const std::vector<std::string> report = Lines(UbnReports(contest).Report(0));
    EXPECT_NE(std::find(report.begin(), report.end(), "No QSO was removed or flagged."), report.end());
    EXPECT_EQ(report[1], "Checked score: 0; claimed: none (the log has no CLAIMED-SCORE)");
    EXPECT_EQ(report.back(), "  Claimed score:         none (the log has no CLAIMED-SCORE)");
    EXPECT_EQ(std::find_if(report.begin(), report.end(),
                           [](const std::string& line) { return line.rfind("Multipliers lost", 0) == 0; }),
              report.end());
}

TEST(UbnFileName, TheStationsFileStemAndTxt) {
    // A slash in a call can't stand in a file name and becomes a hyphen. NUL is a device name on
    // Windows, so it gets an underscore in front.
    const struct {
        const char *call, *file;
    } cases[] = {{"K1A", "K1A.txt"}, {"VE8/K9TOR/MM", "VE8-K9TOR-MM.txt"}, {"NUL", "_NUL.txt"}};
    for (const auto& c : cases) EXPECT_EQ(UbnFileName(c.call), c.file);
}

TEST_F(UbnReport, AScorePastTheModulesRangeIsShownWhole) {
    // 1000 times 2500000 is 2500000000, more than a signed 32-bit number holds. Wrapped round, it
    // is 2500000000 - 4294967296 = -1794967296, the value the module shows.
    contest_.entries[0].checked = {1000, 2500000, 2500000000LL, -1794967296};
    const std::vector<std::string> report = Report(0);
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[1], "Checked score: 2500000000; claimed: 99");
    EXPECT_EQ(report[2],
              "Note: the score 2500000000 is past the largest the module can hold, 2,147,483,647; the module shows "
              "-1794967296");
    EXPECT_NE(std::find(report.begin(), report.end(), "  Checked score:         2500000000"), report.end());
}

TEST_F(UbnReport, AScoreTheModuleHoldsHasNoNote) {
    // The largest score that still fits, so this is the last value without a note; both the true
    // score and the module's are the same.
    contest_.entries[0].checked = {1, 2147483647, 2147483647, 2147483647};
    const std::string report = UbnReports(contest_).Report(0);
    // The blank line straight after the score shows that nothing was put where the note would
    // stand.
    EXPECT_NE(report.find("Checked score: 2147483647; claimed: 99\n\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("Note:"), std::string::npos) << report;
}

// Lines of `contest`'s first report that `line` begins.
std::vector<std::string> ReportLinesOf(const CheckedContest& contest, const std::string& line) {
    std::vector<std::string> found;
    for (const std::string& text : Lines(UbnReports(contest).Report(0)))
        if (text.rfind(line, 0) == 0) found.push_back(text);
    return found;
}

TEST(UbnReportAtTheEdges, TheOtherLogsFirstLineAndAQsoOnNoContestBand) {
    CheckedContest contest;
    CheckSubmitted({{"K1A.log", LogText("K1A", {Qso("7025", kDay, "1300", "K1A", "ANN 11", "K2B", "BOB 0357"),
                                                Qso("10105", kDay, "1310", "K1A", "ANN 11", "K3C", "CAL 33"),
                                                Qso("10110", kDay, "1320", "K1A", "ANN 11", "K3C", "CAL 33")})},
                    {"K2B.log", LogText("K2B", {Qso("14025", kDay, "1301", "K2B", "BOB 0357", "K1A", "ANN 11")})}},
                   contest);
    // K2B's only line with us is its first.
    EXPECT_EQ(ReportLinesOf(contest, "  4 "),
              std::vector<std::string>{
                  "  4 N 40M 2026-12-16 1300 K2B \xE2\x80\x94 not in K2B's log on 40M; K2B logged you on 20M at 1301"});
    // All frequencies on no contest band are one band for the dupe rule.
    EXPECT_EQ(ReportLinesOf(contest, "  6 "),
              std::vector<std::string>{
                  "  6 D 10110 2026-12-16 1320 K3C \xE2\x80\x94 again on no contest band, first worked at line 5"});
}

TEST(UbnReportOfALogCutOff, ItIsCheckedInFullAndMarked) {
    CheckedContest contest;
    std::string cut = LogText("K1A", {Qso("14025", kDay, "1300", "K1A", "ANN 11", "K2B", "BOB 1")});
    // Cuts from the last END-OF-LOG: to the end of the text, leaving the QSO line whole. If
    // LogText wrote no such line, erase would throw and the test would fail.
    cut.erase(cut.rfind("END-OF-LOG:"));
    CheckSubmitted({{"K1A.log", cut}}, contest);
    const std::vector<std::string> report = Lines(UbnReports(contest).Report(0));
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[2], "Note: the log has no END-OF-LOG line: it may be cut off");
    // The QSO before the cut is still counted, and with no bad line the count has nothing after
    // it.
    EXPECT_NE(std::find(report.begin(), report.end(), "  QSO lines read:        1"), report.end())
        << ::testing::PrintToString(report);
}

TEST(UbnReportOfAStrangersFile, TheFileNameQuotedWhereItWouldForgeALine) {
    CheckedContest contest;
    CheckSubmitted({{"a\nb.log", LogText("K1A", {Qso("14025", kDay, "1300", "K1A", "ANN 11", "K2B", "BOB 1"),
                                                 "QSO: 14025 CW 2026-12-16 13O1 K1A ANN 11 K2B BOB 1"})}},
                   contest);
    contest.entries[0].superseded = {"c\nd.log"};
    const std::vector<std::string> report = Lines(UbnReports(contest).Report(0));
    EXPECT_EQ(report[0], "Dravik Torvane log check of K1A (\"a\\nb.log\") (check-logs " TORVANE_VERSION ")");
    for (const char* line : {"  \"a\\nb.log\":5: bad QSO line: bad time '13O1' (hhmm)", "File checked: \"a\\nb.log\"",
                             "  It supersedes \"c\\nd.log\", from the same call"})
        EXPECT_NE(std::find(report.begin(), report.end(), line), report.end())
            << line << " in " << ::testing::PrintToString(report);
}

}  // namespace
