// score-log's text report as it reads the log it reports on: the opening line with the station,
// the operator's name from the header and the program's version, the category, the claim against
// the score, a single-band entry's QSOs on other bands, and the X-QSO lines skipped.
#include "tools/score-log/score_report.h"

#include "resources/version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// There is no NAME and no CLAIMED-SCORE here, so a test that needs one passes it to Reported as an
// extra header line.
const std::string kHeader = "START-OF-LOG: 3.0\nCALLSIGN: K9TOR\nCONTEST: DRAVIK-TORVANE\n";
// The counts the tests expect come from these lines: two QSOs for the opening line and one X-QSO
// for the skipped lines.
const std::string kQsos =
    "QSO: 14025 CW 2026-12-16 1300 K9TOR PAT 77 W1ABC BOB MA\n"
    "QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 W2XYZ ANN 12\n"
    "X-QSO: 14025 CW 2026-12-16 1302 K9TOR PAT 77 W3Q SUE 5\n";

// A log of two QSOs on 20M, scored 9 by the module, and its text report's lines.
struct Reported {
    // The report points at log and replay in the same object, so all three must live together; a
    // copy's report would still point into the object it was copied from.
    CabrilloLog log;
    ReplayResult replay;
    ScoreReport report;

    explicit Reported(const std::string& header) {
        ParseCabrillo(kHeader + header + kQsos + "END-OF-LOG:\n", log);
        replay.bandNames = {"20M"};
        replay.qsos = {2, 0};
        replay.dupes = {0, 0};
        replay.points = {2, 0};
        report.log = &log;
        report.replay = &replay;
        report.category = ReadCategory(log.categories, IsVersionTwoLog(log.startOfLog));
        report.logPath = "logs/k9tor.log";
        report.callSign = "K9TOR";
        report.contestName = "Dravik Torvane";
        report.bands = BandRows(replay, {1, 0});
        report.score = 9;
    }

    std::vector<std::string> Lines() const {
        // A file of its own, gone when closed: ctest runs these tests at the same time, and one
        // shared name let one test read what another had just removed.
        FILE* file = std::tmpfile();
        if (file == nullptr) return {};
        PrintReport(report, file);
        std::rewind(file);
        std::string text;
        char block[4096];
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, got);
        std::fclose(file);
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        return lines;
    }
};

// Matches a whole line, so extra text before or after the expected words fails.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ScoreReportText, OpensWithTheStationTheQsosAndTheVersion) {
    const std::pair<std::string, std::string> cases[] = {
        {"NAME: Pat Vollmer\n",
         "Dravik Torvane score of logs/k9tor.log (K9TOR, Pat Vollmer), 2 QSOs (score-log " TORVANE_VERSION ")"},
        {"", "Dravik Torvane score of logs/k9tor.log (K9TOR), 2 QSOs (score-log " TORVANE_VERSION ")"},
    };
    for (const auto& [header, opening] : cases) {
        SCOPED_TRACE(header);
        const std::vector<std::string> lines = Reported(header).Lines();
        // Guards lines[0], since Lines returns nothing when its file can't be opened.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], opening);
    }
}

TEST(ScoreReportText, TheLogsClaimAgainstTheScore) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "Claimed in the log: nothing (no CLAIMED-SCORE)"},
        {"CLAIMED-SCORE: lots\n", "Claimed in the log: 'lots', not a whole number"},
        {"CLAIMED-SCORE: 9\n", "Claimed in the log: 9, agrees"},
        {"CLAIMED-SCORE: 12\n", "Claimed in the log: 12, does NOT agree (off by 3)"},
    };
    for (const auto& [header, claim] : cases) {
        SCOPED_TRACE(header);
        const std::vector<std::string> lines = Reported(header).Lines();
        EXPECT_TRUE(Has(lines, claim)) << ::testing::PrintToString(lines);
    }
}

TEST(ScoreReportText, CountsTheSkippedLinesOfTheLog) {
    Reported reported("");
    // The log itself parses with no bad line, so one is put in by hand; the X-QSO in the expected
    // count is the one in kQsos.
    reported.report.badLines = {{7, "bad QSO line"}};
    const std::vector<std::string> lines = reported.Lines();
    EXPECT_TRUE(Has(lines, "Skipped lines: 1 bad (reported on stderr), 1 X-QSO")) << ::testing::PrintToString(lines);
}

TEST(ScoreReportText, TheCategoryAsTheSponsorReadsIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"CATEGORY-OPERATOR: MULTI-OP\nCATEGORY-BAND: 20M\nCATEGORY-MODE: CW\nCATEGORY-POWER: qrp\n",
         "Category: MULTI-OP 20M QRP"},
        {"CATEGORY-POWER: QRO\n", "Category: SINGLE-OP ALL HIGH"},
    };
    for (const auto& [header, category] : cases) {
        SCOPED_TRACE(header);
        const std::vector<std::string> lines = Reported(header).Lines();
        ASSERT_GT(lines.size(), 2u);
        EXPECT_EQ(lines[2], category);
    }
}

// A single-band entry's QSOs on other bands: a column of the band table only then, and a list of
// them with the band of each.
TEST(ScoreReportText, OtherBandQsosListedWithTheirBand) {
    Reported reported("CATEGORY-BAND: 40M\n");
    const std::vector<std::string> before = reported.Lines();  // an entry with none: no column, no list
    EXPECT_TRUE(Has(before, "Band          QSOs  Dupes  Points  New mults"));
    EXPECT_FALSE(std::any_of(before.begin(), before.end(),
                             [](const std::string& line) { return line.find("Other band") != std::string::npos; }));
    reported.replay.otherBand = {2, 1};
    reported.replay.otherBandQsos = {{4, "W1ABC", 0}, {5, "W2XYZ", 1}, {6, "W3Q", 0}};
    reported.report.bands = BandRows(reported.replay, {1, 0});
    const std::vector<std::string> lines = reported.Lines();
    for (const char* line : {"Band          QSOs  Dupes  Points  New mults Other band",
                             "20M              2      0       2          1          2",
                             "out-of-band      0      0       0          0          1",
                             "Total            2      0       2          1          3",
                             "Other band: 3 (the entry is 40M: not counted, no points, no multiplier)",
                             "  logs/k9tor.log:4: W1ABC on 20M", "  logs/k9tor.log:5: W2XYZ on out-of-band"})
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << ::testing::PrintToString(lines);
}

}  // namespace
