// The sponsor's lists: results.csv with its columns, a row per log that took part, the best checked
// score first and calls in byte order among equal scores, an empty claim where the log has none,
// the entry's category, places, other-band lines, completeness and file;
// rejected.txt with each log left out, its call and the reason, by file name.
#include "tools/check-logs/results_file.h"

#include "tests/support/submitted_contest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A log of `call` that works K1B once on 20M, claiming `claimed` (none when empty).
LogFile LogOf(const std::string& file, const std::string& call, const std::string& claimed = "") {
    std::vector<std::string> lines;
    // With no claim the header line is left out altogether, which is a different input from a line
    // holding no number, such as the "lots" of d.log.
    if (!claimed.empty()) lines.push_back("CLAIMED-SCORE: " + claimed);
    lines.push_back("QSO: 14025 CW 2026-12-16 1300 " + call + " ANN 11 K1B BOB 22");
    return {file, LogText(call, lines)};
}

TEST(ResultsCsv, BestCheckedScoreFirstThenCallsInByteOrder) {
    CheckedContest contest;
    CheckSubmitted({LogOf("a.log", "W1B", "12"), LogOf("b.log", "K1A", "7"), LogOf("c.log", "K1A/P"),
                    LogOf("d.log", "AA1A", "lots"), LogOf("e.log", "K1/A")},
                   contest);
    const std::int32_t scores[] = {5, 9, 9, 1, 9};
    for (std::size_t i = 0; i < 5; ++i) contest.entries[i].checked = {1, scores[i], scores[i]};
    PlaceEntries(contest);
    EXPECT_EQ(ResultsCsv(contest),
              "call,claimed_score,qsos,dupes,nil,busted_call,busted_exchange,unique,checked_qsos,checked_points,"
              "checked_mults,checked_score,category,place,category_place,other_band,clock_offset,complete,file\n"
              "K1/A,,1,0,0,0,0,0,1,9,1,9,SINGLE-OP ALL HIGH,1,1,0,0,yes,e.log\n"
              "K1A,7,1,0,0,0,0,0,1,9,1,9,SINGLE-OP ALL HIGH,1,1,0,0,yes,b.log\n"
              "K1A/P,,1,0,0,0,0,0,1,9,1,9,SINGLE-OP ALL HIGH,1,1,0,0,yes,c.log\n"
              "W1B,12,1,0,0,0,0,0,1,5,1,5,SINGLE-OP ALL HIGH,4,4,0,0,yes,a.log\n"
              "AA1A,,1,0,0,0,0,0,1,1,1,1,SINGLE-OP ALL HIGH,5,5,0,0,yes,d.log\n");
}

TEST(ResultsCsv, CountsEachKindOfLineAndLeavesOutTheLogsThatTookNoPart) {
    CheckedContest contest;
    CheckSubmitted({{"K1A.log", LogText("K1A", {"QSO: 14025 CW 2026-12-16 1300 K1A ANN 11 K2B BOB 22",
                                                "QSO: 14025 CW 2026-12-16 1310 K1A ANN 11 K2B BOB 22",
                                                "QSO: 14025 CW 2026-12-16 1320 K1A ANN 11 K2B BOB",
                                                "QSO: 14025 CW 2026-12-16 1330 K1A ANN 11 K1A ANN 11",
                                                "QSO: 14025 CW 2026-12-16 1340 K1A ANN 11 K2C CAL 3",
                                                "QSO: 14025 CW 2026-12-16 1350 K1A ANN 11 K2D DAN 4",
                                                "QSO: 14025 CW 2026-12-16 1400 K1A ANN 11 K9Z ZED 9"})},
                    {"K2B.log", LogText("K2B", {"QSO: 14025 CW 2026-12-16 1300 K2B BOB 22 K1A ANN 11",
                                                "QSO: 14025 CW 2026-12-16 1351 K2B BOB 22 K1A ANN 11"})},
                    {"K2D.log", LogText("K2D", {"QSO: 14025 CW 2026-12-16 1350 K2D DAN 44 K1A ANN 11"})},
                    {"K3X.log", LogText("K3X", {})}},
                   contest);
    // K1A: kept, dupe, a bad line, its own call, K2C (one edit from K2D, who logged us at 1350),
    // K2D sent DAN 44 and not DAN 4, K9Z unique. K3X has no QSO line and no row.
    const std::string csv = ResultsCsv(contest);
    EXPECT_NE(csv.find("\nK1A,,6,1,1,1,1,1,2,0,0,0,"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("K3X"), std::string::npos) << csv;
}

std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : row) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// A 20M entry with lines on 40M, a check log with no END-OF-LOG whose lines the 40M ones match, and
// an ALL entry that scores highest: categories, places, other band, completeness and file names.
TEST(ResultsCsv, TheEntrysCategoryPlacesOtherBandLinesCompletenessAndFile) {
    std::string checkLog =
        LogText("K2B", {"CATEGORY-OPERATOR: CHECKLOG", "QSO: 14025 CW 2026-12-16 1300 K2B BOB 22 K1A ANN 11",
                        "QSO:  7025 CW 2026-12-16 1310 K2B BOB 22 K1A ANN 11"});
    checkLog.erase(checkLog.find("END-OF-LOG:"));
    CheckedContest contest;
    CheckSubmitted({{"K1A 20m.log", LogText("K1A", {"CATEGORY-BAND: 20M", "CATEGORY-POWER: low",
                                                    "QSO: 14025 CW 2026-12-16 1300 K1A ANN 11 K2B BOB 22",
                                                    "QSO:  7025 CW 2026-12-16 1310 K1A ANN 11 K2B BOB 22",
                                                    "QSO:  7025 CW 2026-12-16 1320 K1A ANN 11 K2B BOB 22",
                                                    "QSO: 14025 CW 2026-12-16 1330 K1A ANN 11 K2B BOB 22"})},
                    {"K2B,x.log", checkLog},
                    {"K3C.log", LogText("K3C", {"QSO: 14025 CW 2026-12-16 1340 K3C CAL 33 K1A ANN 11"})}},
                   contest);
    contest.entries[0].checked = {1, 1, 1};
    contest.entries[1].checked = {1, 2, 2};
    contest.entries[2].checked = {1, 5, 5};
    PlaceEntries(contest);
    const std::string csv = ResultsCsv(contest);
    EXPECT_EQ(csv.substr(csv.find('\n') + 1),
              "K3C,,1,0,1,0,0,0,0,5,1,5,SINGLE-OP ALL HIGH,1,1,0,0,yes,K3C.log\n"
              "K2B,,2,0,0,0,0,0,2,2,1,2,CHECKLOG ALL HIGH,,,0,0,no,\"K2B,x.log\"\n"
              "K1A,,4,1,0,0,0,0,1,1,1,1,SINGLE-OP 20M LOW,2,1,2,0,yes,\"K1A 20m.log\"\n");
    // Every line is in one count: qsos = dupes + nil + busted_call + busted_exchange + checked_qsos + other_band.
    std::size_t start = csv.find('\n') + 1;
    for (std::size_t end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::vector<std::string> fields = Fields(csv.substr(start, end - start));
        ASSERT_EQ(fields.size(), 19u) << csv.substr(start, end - start);
        int sum = std::stoi(fields[8]) + std::stoi(fields[15]);
        for (int column = 3; column <= 6; ++column) sum += std::stoi(fields[column]);
        EXPECT_EQ(std::stoi(fields[2]), sum) << fields[0];
    }
}

TEST(RejectedList, EachLogLeftOutWithItsCallAndReasonByFileName) {
    CheckedContest contest;
    CheckSubmitted({{"z.log", LogText("K1A", {"QSO: 14025 CW 2026-12-16 1300 K1A ANN 11 K2B BOB 22"}, "OTHER")},
                    {"a.log", "", false},
                    {"m.log", LogText("K2B", {"QSO: 14025 CW 2026-12-16 1300 K2B BOB 22 K1A ANN 11"})}},
                   contest);
    // z.log is submitted first but listed second, and m.log took part, so it does not appear. An
    // unreadable file yields no call; a dash holds the place of that field.
    EXPECT_EQ(RejectedList(contest),
              "# Logs that take no part in the check, by file name: FILE CALL REASON \xE2\x80\x94 why\n"
              "a.log - unreadable \xE2\x80\x94 the file cannot be read (Access denied)\n"
              "z.log K1A other-contest \xE2\x80\x94 the log is for another contest: CONTEST: OTHER (line 3), this "
              "check takes DRAVIK-TORVANE logs\n");
}

TEST(ResultsCsv, AScorePastTheModulesRangeInSixtyFourBitsAndRankedSo) {
    CheckedContest contest;
    CheckSubmitted({LogOf("a.log", "K1A"), LogOf("b.log", "W1B")}, contest);
    contest.entries[0].checked = {1, 5, 5, 5};
    contest.entries[1].checked = {1000, 2500000, 2500000000LL, -1794967296};
    const std::string csv = ResultsCsv(contest);
    EXPECT_NE(csv.find("\nW1B,,1,0,0,0,0,0,1,2500000,1000,2500000000,"), std::string::npos) << csv;
    EXPECT_LT(csv.find("\nW1B,"), csv.find("\nK1A,")) << csv;
}

TEST(RejectedList, AFileNameThatWouldNotBeOneFieldIsQuotedAndALogsValueIsCut) {
    const std::string longContest(200, 'C');
    const std::string longCall = "K1" + std::string(100, 'Z');
    CheckedContest contest;
    CheckSubmitted({{"my log.log", LogText("K1A", {}, "OTHER")},
                    {"x.log\ny.log K2B superseded \xE2\x80\x94 forged", LogText("K2B", {}, "OTHER")},
                    {"J\xC3\xBCrgen caf\xE9.log", LogText("K3C", {}, "OTHER")},
                    {"long.log", LogText("K4D", {}, longContest)},
                    {"call.log", LogText(longCall, {"QSO: 14025 CW 2026-12-16 1300 K1A ANN 11 K2B BOB 22"})},
                    {"blank.log", LogText("K5 E", {"QSO: 14025 CW 2026-12-16 1300 K5E ANN 11 K2B BOB 22"})}},
                   contest);
    const std::string dash = " \xE2\x80\x94 ";
    const std::string list = RejectedList(contest);
    for (const std::string& line : {
             "\"J\xC3\xBCrgen caf\\xE9.log\" K3C other-contest" + dash,
             "\"my log.log\" K1A other-contest" + dash,
             "\"x.log\\ny.log K2B superseded \xE2\x80\x94 forged\" K2B other-contest" + dash,
             "long.log K4D other-contest" + dash + "the log is for another contest: CONTEST: " + std::string(80, 'C') +
                 "... (line 3), this check takes DRAVIK-TORVANE logs\n",
             "call.log " + longCall.substr(0, 80) + "... bad-call" + dash + "its CALLSIGN '" + longCall.substr(0, 80) +
                 "...' is no call sign",
             "blank.log - bad-call" + dash + "its CALLSIGN 'K5 E' is no call sign",
         })
        EXPECT_NE(list.find("\n" + line), std::string::npos) << line << "\nin\n" << list;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 7) << list;
}

}  // namespace
