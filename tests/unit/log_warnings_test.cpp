// score-log's warnings about the score: past the module's range the score is points times
// multipliers, warned about once, and the claim is compared with that score.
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
        CollectWarnings(log, ReplayResult(), 1000, 2500000000LL, -1794967296, ScoredOperator());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].line, 5);
    EXPECT_EQ(warnings[0].text, kWarning);
}

TEST(ScoreWarnings, NoneAtTheLargestTheModuleHolds) {
    CabrilloLog log;
    ReadLog("", log);
    EXPECT_TRUE(CollectWarnings(log, ReplayResult(), 1, 2147483647, 2147483647, ScoredOperator()).empty());
}

TEST(ScoreWarnings, TheClaimIsComparedWithTheScoreShown) {
    const struct {
        const char* claim;
        // Claiming 2500000000 agrees with the score and leaves only the range warning. Claiming
        // the wrapped -1794967296 disagrees and adds a second warning, which comes before the
        // range warning.
        std::size_t warnings;
    } cases[] = {{"CLAIMED-SCORE: 2500000000\n", 1}, {"CLAIMED-SCORE: -1794967296\n", 2}};
    for (const auto& c : cases) {
        CabrilloLog log;
        ReadLog(c.claim, log);
        const std::vector<html::LogWarning> warnings =
            CollectWarnings(log, ReplayResult(), 1000, 2500000000LL, -1794967296, ScoredOperator());
        EXPECT_EQ(warnings.size(), c.warnings) << c.claim;
        EXPECT_EQ(warnings.back().text, kWarning) << c.claim;
    }
}

TEST(ScoreWarnings, AnUnreadableClaimIsCut) {
    CabrilloLog log;
    // The closing X keeps the value from being a whole number, and a score of 1 gives no range
    // warning, so the one warning expected is about the claim.
    ReadLog("CLAIMED-SCORE: " + std::string(500, '9') + "X\n", log);
    const std::vector<html::LogWarning> warnings = CollectWarnings(log, ReplayResult(), 1, 1, 1, ScoredOperator());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "CLAIMED-SCORE '" + std::string(80, '9') + "...' cannot be read: not a whole number");
}

}  // namespace
