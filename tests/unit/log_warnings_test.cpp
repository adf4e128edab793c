// score-log's warnings about the score: past the module's range the score is points times
// multipliers, warned about once, and the claim is compared with that score; and about what the
// sponsor will make of the log: each default taken for the category, and a single-band entry's
// QSOs on other bands.
#include "tools/score-log/log_warnings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The last number is the score wrapped to a signed 32-bit value: 2500000000 - 4294967296 =
// -1794967296.
constexpr char kWarning[] =
    "the score 2500000000 is past the largest the module can hold, 2,147,483,647; the module shows -1794967296";

// The claim goes in as header text between CONTEST and the first QSO, so it must be empty or end
// in a line end; otherwise it would run into that QSO line.
void ReadLog(const std::string& claim, CabrilloLog& log) {
    ParseCabrillo("START-OF-LOG: 3.0\nCALLSIGN: K9TOR\nCONTEST: DRAVIK-TORVANE\n" + claim +
                      "QSO: 14025 CW 2026-12-16 1300 K9TOR PAT 77 K1A ANN 11\n"
                      "QSO: 14030 CW 2026-12-16 1301 K9TOR PAT 77 K2B BOB 22\n"
                      "END-OF-LOG:\n",
                  log);
}

TEST(ScoreWarnings, PastTheModulesRangeAtTheLastQso) {
    CabrilloLog log;
    ReadLog("", log);
    const std::vector<html::LogWarning> warnings =
        CollectWarnings(log, CategoryReading(), ReplayResult(), 1000, 2500000000LL, -1794967296, ScoredOperator());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].line, 5);
    EXPECT_EQ(warnings[0].text, kWarning);
}

TEST(ScoreWarnings, NoneAtTheLargestTheModuleHolds) {
    CabrilloLog log;
    ReadLog("", log);
    EXPECT_TRUE(
        CollectWarnings(log, CategoryReading(), ReplayResult(), 1, 2147483647, 2147483647, ScoredOperator()).empty());
}

TEST(ScoreWarnings, TheClaimIsComparedWithTheScoreShown) {
    const struct {
        const char* claim;
        std::size_t warnings;
    } cases[] = {{"CLAIMED-SCORE: 2500000000\n", 1}, {"CLAIMED-SCORE: -1794967296\n", 2}};
    for (const auto& c : cases) {
        CabrilloLog log;
        ReadLog(c.claim, log);
        const std::vector<html::LogWarning> warnings =
            CollectWarnings(log, CategoryReading(), ReplayResult(), 1000, 2500000000LL, -1794967296, ScoredOperator());
        EXPECT_EQ(warnings.size(), c.warnings) << c.claim;
        EXPECT_EQ(warnings.back().text, kWarning) << c.claim;
    }
}

TEST(ScoreWarnings, AnUnreadableClaimIsCut) {
    CabrilloLog log;
    ReadLog("CLAIMED-SCORE: " + std::string(500, '9') + "X\n", log);
    const std::vector<html::LogWarning> warnings =
        CollectWarnings(log, CategoryReading(), ReplayResult(), 1, 1, 1, ScoredOperator());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "CLAIMED-SCORE '" + std::string(80, '9') + "...' cannot be read: not a whole number");
}

std::vector<html::LogWarning> WarningsOf(const CabrilloLog& log, const ReplayResult& replay = ReplayResult()) {
    return CollectWarnings(log, ReadCategory(log.categories, IsVersionTwoLog(log.startOfLog)), replay, 1, 1, 1,
                           ScoredOperator());
}

TEST(CategoryWarnings, EachDefaultAtItsTagWithTheValueTheSponsorTakes) {
    const struct {
        const char* name;
        std::string header;  // after CALLSIGN, line 3 on
        std::vector<std::pair<int, std::string>> warnings;
    } cases[] = {
        {"every value given", "CATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-BAND: 20M\nCATEGORY-POWER: LOW\n", {}},
        {"no category at all",
         "",
         {{1, "CATEGORY-OPERATOR is missing: taken as SINGLE-OP by the sponsor"},
          {1, "CATEGORY-BAND is missing: taken as ALL by the sponsor"},
          {1, "CATEGORY-POWER is missing: taken as HIGH by the sponsor"}}},
        {"an unknown and an empty value",
         "CATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-BAND:\nCATEGORY-POWER: QRO\n",
         {{4, "CATEGORY-BAND is empty: taken as ALL by the sponsor"},
          {5, "CATEGORY-POWER is \"QRO\", none of HIGH, LOW, QRP: taken as HIGH by the sponsor"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CabrilloLog log;
        ParseCabrillo("START-OF-LOG: 3.0\nCALLSIGN: K9TOR\n" + c.header +
                          "QSO: 14025 CW 2026-12-16 1300 K9TOR PAT 77 K1A ANN 11\nEND-OF-LOG:\n",
                      log);
        std::vector<std::pair<int, std::string>> got;
        for (const html::LogWarning& warning : WarningsOf(log)) got.emplace_back(warning.line, warning.text);
        EXPECT_EQ(got, c.warnings);
    }
}

TEST(CategoryWarnings, AVersionTwoLogIsWarnedAtItsCategoryLine) {
    CabrilloLog log;
    ParseCabrillo(
        "START-OF-LOG: 2.0\nCALLSIGN: K9TOR\nCATEGORY-POWER: LOW\nCATEGORY: SINGLE-OP 20M\n"
        "QSO: 14025 CW 2026-12-16 1300 K9TOR PAT 77 K1A ANN 11\nEND-OF-LOG:\n",
        log);
    const std::vector<html::LogWarning> warnings = WarningsOf(log);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].line, 4);
    EXPECT_EQ(warnings[0].text, "CATEGORY's power (its third word) is missing: taken as HIGH by the sponsor");
}

TEST(OtherBandWarning, OnceAtTheFirstWithTheCountOfEachBand) {
    CabrilloLog log;
    ParseCabrillo(
        "START-OF-LOG: 3.0\nCALLSIGN: K9TOR\nCATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-BAND: 20M\n"
        "CATEGORY-POWER: LOW\nQSO: 14025 CW 2026-12-16 1300 K9TOR PAT 77 K1A ANN 11\nEND-OF-LOG:\n",
        log);
    ReplayResult replay;
    replay.bandNames = {"40M", "20M"};
    const struct {
        const char* name;
        std::vector<long> perBucket;
        std::vector<OtherBandQso> qsos;
        std::string warning;  // at the first of `qsos`; empty for none
    } cases[] = {
        {"none", {0, 0, 0}, {}, ""},
        {"one", {1, 0, 0}, {{9, "K2B", 0}}, "1 QSO on other bands (40M 1) is"},
        {"on a band and on none",
         {2, 0, 1},
         {{8, "K3C", 2}, {9, "K2B", 0}, {12, "K4D", 0}},
         "3 QSOs on other bands (40M 2, out-of-band 1) are"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        replay.otherBand = c.perBucket;
        replay.otherBandQsos = c.qsos;
        const std::vector<html::LogWarning> warnings = WarningsOf(log, replay);
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].line, c.qsos.front().line);
        EXPECT_EQ(warnings[0].text, "the entry is SINGLE-OP 20M LOW: " + c.warning +
                                        " not counted, as the sponsor counts only those on 20M");
    }
}

}  // namespace
