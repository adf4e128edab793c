// What check-logs takes from a log for the cross-check: a line's minute and band; the lines whose
// received name or number the module could not hold, reported as score-log reports them and left out.
#include "tools/check-logs/check_input.h"

#include "tests/support/submitted_contest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TakeQsoLines, TakesEachLineThatReadsWithItsBandAndMinuteAndSkipsExchangesTooLongForTheModule) {
    ContestEntry entry;
    ReadEntry({"K1A.log", LogText("K1A",
                                  {
                                      "QSO: 14025 CW 2026-12-16 1300 K1A ANN 11 K2B BOB 0357",
                                      "QSO: 14025 CW 2026-12-16 1301 K1A ANN 11 K2C ABCDEFGHIJKLMNO 1",
                                      "QSO: 14025 CW 2026-12-16 1302 K1A ANN 11 K2D ABCDEFGHIJKLMN 1",
                                      "QSO: 14025 CW 2026-12-16 1303 K1A ANN 11 K2E BOB 1234567",
                                      "QSO: 14025 CW 2026-12-16 1304 K1A ANN 11 K2F BOB 123456",
                                      "QSO: 14025 CW 2026-12-16 1305 K1A ANN 11 K2G BOB",
                                      "QSO: 10105 CW 2026-12-17 0001 K1A ANN 11 K2H HAL MA",
                                  })},
              entry);
    const std::vector<QsoLine>& lines = entry.submitted.qsos;
    ASSERT_EQ(lines.size(), 4u);
    // The log's own lines are now held once, as these; those skipped for their exchange still count
    // as read.
    EXPECT_TRUE(entry.log.qsos.empty());
    EXPECT_EQ(entry.qsoLinesRead, 6u);
    EXPECT_EQ(entry.firstSentCall, "K1A");
    const struct {
        int line;
        const char* call;
        int band;
        const char* name;
        const char* number;
        const char* frequency;
        const char* date;
        const char* time;
    } kept[] = {{4, "K2B", 3, "BOB", "0357", "14025", "2026-12-16", "1300"},
                {6, "K2D", 3, "ABCDEFGHIJKLMN", "1", "14025", "2026-12-16", "1302"},
                {8, "K2F", 3, "BOB", "123456", "14025", "2026-12-16", "1304"},
                {10, "K2H", 6, "HAL", "MA", "10105", "2026-12-17", "0001"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(kept[i].call);
        EXPECT_EQ(lines[i].line, kept[i].line);
        EXPECT_EQ(lines[i].frequency, kept[i].frequency);
        EXPECT_EQ(lines[i].date, kept[i].date);
        EXPECT_EQ(lines[i].time, kept[i].time);
        EXPECT_EQ(lines[i].call, kept[i].call);
        EXPECT_EQ(lines[i].band, kept[i].band);
        EXPECT_EQ(lines[i].name, kept[i].name);
        EXPECT_EQ(lines[i].number, kept[i].number);
        EXPECT_EQ(lines[i].sentName, "ANN");
        EXPECT_EQ(lines[i].sentNumber, "11");
    }
    EXPECT_EQ(lines[3].minute - lines[0].minute, 11 * 60 + 1);
    std::vector<std::string> bad;
    for (const CabrilloProblem& problem : entry.badLines)
        bad.push_back(std::to_string(problem.line) + ": " + problem.message);
    EXPECT_EQ(bad, (std::vector<std::string>{
                       "5: bad QSO line: received NAME 'ABCDEFGHIJKLMNO' is longer than 14 characters",
                       "7: bad QSO line: received ID/SPC '1234567' is longer than 6 characters",
                       "9: bad QSO line: expected 10 fields after QSO: (11 with a transmitter id), found 9",
                   }));
}

}  // namespace
