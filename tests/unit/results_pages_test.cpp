// check-logs' results pages as it fills them from the check: the frame's kinds and what wrote it,
// and a log's entry with its counts of each kind of line removed or flagged.
#include "tools/check-logs/results_pages.h"

#include "resources/version.h"
#include "tests/support/submitted_contest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Qso(const char* frequency, const char* time, const char* from, const char* sent, const char* call,
                const char* received) {
    return std::string("QSO: ") + frequency + " CW 2026-12-16 " + time + " " + from + " " + sent + " " + call + " " +
           received;
}

TEST(ResultsPages, TheFrameHasEveryListedKindAndSaysWhatWroteIt) {
    CheckedContest contest;
    CheckSubmitted({}, contest);
    const html::ResultsPage page = ResultsPageFrame(contest);
    EXPECT_EQ(page.contestName, "Dravik Torvane");
    std::vector<std::string> names;
    for (const html::UbnKind& kind : page.kinds) names.push_back(kind.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Dupe", "Not in log", "Busted call", "Busted exchange", "Unique",
                                               "Other band"}));
    EXPECT_EQ(page.generator.rfind("Written by check-logs " TORVANE_VERSION ": ", 0), 0u) << page.generator;
}

TEST(ResultsPages, AnEntryCountsEachKindOfLineRemovedOrFlagged) {
    CheckedContest contest;
    CheckSubmitted({{"K1A.log", LogText("K1A", {Qso("14025", "1300", "K1A", "ANN 11", "K2B", "BOB 22"),
                                                Qso("14030", "1310", "K1A", "ANN 11", "K2B", "BOB 22"),
                                                Qso("7025", "1320", "K1A", "ANN 11", "K2B", "BOB 22")})},
                    {"K2B.log", LogText("K2B", {Qso("14025", "1301", "K2B", "BOB 22", "K1A", "ANN 11")})}},
                   contest);
    const html::ResultEntry entry = ResultEntryOf(contest, 0);
    EXPECT_EQ(entry.log.call, "K1A");
    EXPECT_EQ(entry.log.qsos, 3);
    std::vector<long> expected(UbnKinds().size(), 0);
    expected[UbnKindOf(Verdict::kDupe)] = 1;
    expected[UbnKindOf(Verdict::kNotInLog)] = 1;
    EXPECT_EQ(entry.log.kindCounts, expected);
    EXPECT_EQ(entry.log.checkedQsos, 1);
    EXPECT_EQ(entry.pageHref, "ubn/K1A.html");
}

}  // namespace
