// The report a station gets on its log: each removed or flagged line with what the other logs show,
// in the operator's words, for every kind of verdict; the lines skipped at the top; the totals.
// The small contest here is much the one tests/wine/check_logs_test.sh checks through the module.
#include "tools/check-logs/ubn_report.h"

#include "resources/version.h"
#include "tests/support/submitted_contest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Qso(const char* frequency, const char* date, const char* time, const char* from, const char* sent,
                const char* call, const char* received) {
    return std::string("QSO: ") + frequency + " CW " + date + " " + time + " " + from + " " + sent + " " + call + " " +
           received;
}

const char kDay[] = "2026-12-16";
const char kNextDay[] = "2026-12-17";

std::vector<LogFile> SmallContest() {
    return {
        {"K1A.log", LogText("K1A", {"CLAIMED-SCORE: 99", Qso("14025", kDay, "1300", "K1A", "ANN 11", "K2B", "BOB 0357"),
                                    Qso("14030", kDay, "1310", "K1A", "ANN 11", "K2B", "BOB 0357"),
                                    Qso("7025", kDay, "1320", "K1A", "ANN 11", "K2B", "BOB 0357"),
                                    Qso("21025", kDay, "1330", "K1A", "ANN 11", "K2B", "BOB 0357"),
                                    Qso("14035", kDay, "1340", "K1A", "ANN 11", "K1A", "ANN 11"),
                                    Qso("14040", kDay, "1400", "K1A", "ANN 11", "K2X", "BOB 0357"),
                                    Qso("14045", kDay, "1410", "K1A", "ANN 11", "K3C", "CAL 34"),
                                    Qso("14050", kDay, "1420", "K1A", "ANN 11", "K9Z", "ZED 99"),
                                    Qso("14050", kDay, "1430", "K1A", "ANN 11", "W1ABCDEFGHIJKL", "ZED 99"),
                                    Qso("10105", kNextDay, "0005", "K1A", "ANN 11", "K3C", "CAL 33"),
                                    Qso("28025", kNextDay, "0010", "K1A", "ANN 11", "K2B", "BOB 0357")})},
        {"K2B.log", LogText("K2B", {Qso("14025", kDay, "1301", "K2B", "BOB 0357", "K1A", "ANN 11"),
                                    Qso("7025", kDay, "1350", "K2B", "BOB 0357", "K1A", "ANN 11"),
                                    Qso("14040", kDay, "1401", "K2B", "BOB 0357", "K1A", "ANN 11"),
                                    Qso("28025", kDay, "2355", "K2B", "BOB 0357", "K1A", "ANN 11")})},
        {"K3C.log", LogText("K3C", {Qso("14045", kDay, "1411", "K3C", "CAL 33", "K1A", "ANN 11"),
                                    Qso("18100", kNextDay, "0007", "K3C", "CAL 33", "K1A", "ANN 11")})},
    };
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class UbnReport : public ::testing::Test {
protected:
    void SetUp() override {
        CheckSubmitted(SmallContest(), contest_);
        contest_.entries[0].checked = {3, 2, 6};
    }
    std::vector<std::string> Report(std::size_t entry) const { return Lines(UbnReports(contest_).Report(entry)); }
    CheckedContest contest_;
};

struct ExplainedLine {
    const char* kind;
    const char* text;
};

TEST_F(UbnReport, ExplainsEveryKindOfVerdictWithWhatTheOtherLogShows) {
    const ExplainedLine cases[] = {
        {"dupe", "   6 D K2B \xE2\x80\x94 again on 20M, first worked at line 5"},
        {"not in log, their line too far off in time",
         "   7 N K2B \xE2\x80\x94 not in K2B's log within 10 minutes; K2B logged you on 40M at 1350, 30 minutes after "
         "your 1320"},
        {"not in log, their line on another band",
         "   8 N K2B \xE2\x80\x94 not in K2B's log on 15M; K2B logged you on 40M at 1350"},
        {"not in log, our own call", "   9 N K1A \xE2\x80\x94 that is your own call"},
        {"busted call",
         "  10 B K2X BOB 0357 \xE2\x80\x94 K2X sent no log; K2B, one character different, logged you at 1401 on 20M"},
        {"busted exchange", "  11 X K3C CAL 34 \xE2\x80\x94 K3C sent CAL 33 (their log: 1411 on 20M)"},
        {"unique", "  12 U K9Z ZED 99 \xE2\x80\x94 K9Z sent no log, and no other log has K9Z; counted"},
        {"not in log, their nearest line on another day",
         "  15 N K2B \xE2\x80\x94 not in K2B's log within 10 minutes; K2B logged you on 10M at 2026-12-16 2355, 15 "
         "minutes before your 0010"},
    };
    const std::vector<std::string> report = Report(0);
    for (const ExplainedLine& c : cases)
        EXPECT_NE(std::find(report.begin(), report.end(), c.text), report.end())
            << c.kind << ": no line\n  " << c.text << "\nin\n  " << ::testing::PrintToString(report);
}

TEST_F(UbnReport, ListsOnlyTheLinesRemovedOrFlaggedInLogOrderAfterTheSkippedLines) {
    std::vector<std::string> listed;
    bool skippedFirst = false;
    for (const std::string& line : Report(0)) {
        if (line.rfind("  K1A.log:", 0) == 0) skippedFirst = listed.empty();
        if (line.size() > 5 && line[4] == ' ' && line[5] != ' ' && line[3] >= '0' && line[3] <= '9')
            listed.push_back(line.substr(0, 7));
    }
    EXPECT_TRUE(skippedFirst);
    EXPECT_EQ(listed, (std::vector<std::string>{"   6 D ", "   7 N ", "   8 N ", "   9 N ", "  10 B ", "  11 X ",
                                                "  12 U ", "  15 N "}));
}

TEST_F(UbnReport, ListHeadedByItsCountAndALegendOfEveryLetter) {
    const std::vector<std::string> report = Report(0);
    const auto heading = std::find(report.begin(), report.end(), "QSOs removed or flagged (8), by line of the log:");
    ASSERT_GE(std::distance(heading, report.end()), 11) << ::testing::PrintToString(report);
    EXPECT_EQ(std::vector<std::string>(heading + 1, heading + 11),
              (std::vector<std::string>{
                  "  D  dupe: worked before on the same band; not counted",
                  "  N  not in log: the other station's log has no QSO with you on that band within 10 minutes,",
                  "     or the call is your own; removed",
                  "  B  busted call: that call sent no log, but a call one character different logged you",
                  "     then; removed",
                  "  X  busted exchange: the other station sent another name or number than you logged; removed",
                  "  U  unique: that call sent no log, and no other log has it; counted",
                  "  O  other band: not on the band of your entry's category; not counted, and not checked",
                  "",
                  "   6 D K2B \xE2\x80\x94 again on 20M, first worked at line 5",
              }))
        << ::testing::PrintToString(report);
}

TEST_F(UbnReport, OpensWithTheScoresAndEndsWithTheTotals) {
    const std::vector<std::string> report = Report(0);
    ASSERT_GE(report.size(), 2u);
    EXPECT_EQ(report[0], "Dravik Torvane log check of K1A (K1A.log) (check-logs " TORVANE_VERSION ")");
    EXPECT_EQ(report[1], "Checked score: 6; claimed: 99");
    const std::vector<std::string> totals(report.end() - 11, report.end());
    EXPECT_EQ(totals, (std::vector<std::string>{
                          "  QSO lines read:        10 (and 1 bad line skipped)",
                          "  Dupes (D):             1",
                          "  Not in log (N):        4",
                          "  Busted calls (B):      1",
                          "  Busted exchanges (X):  1",
                          "  Other band (O):        0",
                          "  QSOs kept:             3, 1 of them unique (U)",
                          "  Checked points:        2",
                          "  Multipliers:           3",
                          "  Checked score:         6",
                          "  Claimed score:         99",
                      }))
        << ::testing::PrintToString(report);
}

TEST_F(UbnReport, SaysSoWhenNothingWasRemovedAndWhenNothingWasClaimed) {
    CheckedContest contest;
    CheckSubmitted({{"K2B.log", LogText("K2B", {Qso("14025", kDay, "1301", "K2B", "BOB 1", "K1A", "ANN 11")})},
                    {"K1A.log", LogText("K1A", {Qso("14025", kDay, "1300", "K1A", "ANN 11", "K2B", "BOB 1")})}},
                   contest);
    const std::vector<std::string> report = Lines(UbnReports(contest).Report(0));
    EXPECT_NE(std::find(report.begin(), report.end(), "No QSO was removed or flagged."), report.end());
    EXPECT_EQ(report[1], "Checked score: 0; claimed: none (the log has no CLAIMED-SCORE)");
    EXPECT_EQ(report.back(), "  Claimed score:         none (the log has no CLAIMED-SCORE)");
}

TEST(UbnFileName, TheStationsFileStemAndTxt) {
    const struct {
        const char *call, *file;
    } cases[] = {{"K1A", "K1A.txt"}, {"VE8/K9TOR/MM", "VE8-K9TOR-MM.txt"}, {"NUL", "_NUL.txt"}};
    for (const auto& c : cases) EXPECT_EQ(UbnFileName(c.call), c.file);
}

TEST_F(UbnReport, AScorePastTheModulesRangeIsShownWhole) {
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
    contest_.entries[0].checked = {1, 2147483647, 2147483647, 2147483647};
    const std::string report = UbnReports(contest_).Report(0);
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
    EXPECT_EQ(
        ReportLinesOf(contest, "  4 "),
        std::vector<std::string>{"  4 N K2B \xE2\x80\x94 not in K2B's log on 40M; K2B logged you on 20M at 1301"});
    // All frequencies on no contest band are one band for the dupe rule.
    EXPECT_EQ(ReportLinesOf(contest, "  6 "),
              std::vector<std::string>{"  6 D K3C \xE2\x80\x94 again on no contest band, first worked at line 5"});
}

TEST(UbnReportOfALogCutOff, ItIsCheckedInFullAndMarked) {
    CheckedContest contest;
    std::string cut = LogText("K1A", {Qso("14025", kDay, "1300", "K1A", "ANN 11", "K2B", "BOB 1")});
    cut.erase(cut.rfind("END-OF-LOG:"));
    CheckSubmitted({{"K1A.log", cut}}, contest);
    const std::vector<std::string> report = Lines(UbnReports(contest).Report(0));
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[2], "Note: the log has no END-OF-LOG line: it may be cut off");
    EXPECT_NE(std::find(report.begin(), report.end(), "  QSO lines read:        1"), report.end())
        << ::testing::PrintToString(report);
}

TEST(UbnReportOfAStrangersFile, TheFileNameQuotedWhereItWouldForgeALine) {
    CheckedContest contest;
    CheckSubmitted({{"a\nb.log", LogText("K1A", {Qso("14025", kDay, "1300", "K1A", "ANN 11", "K2B", "BOB 1"),
                                                 "QSO: 14025 CW 2026-12-16 13O1 K1A ANN 11 K2B BOB 1"})}},
                   contest);
    const std::vector<std::string> report = Lines(UbnReports(contest).Report(0));
    EXPECT_EQ(report[0], "Dravik Torvane log check of K1A (\"a\\nb.log\") (check-logs " TORVANE_VERSION ")");
    EXPECT_NE(std::find(report.begin(), report.end(), "  \"a\\nb.log\":5: bad QSO line: bad time '13O1' (hhmm)"),
              report.end())
        << ::testing::PrintToString(report);
}

}  // namespace
