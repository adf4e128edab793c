// score-log's HTML report as it maps the replay and the report onto the page: each counted QSO's
// minute of the contest from its date and time, the module's running totals as recorded, the
// band rows with their dupes, the dupes' band names, the claim, the category, a single-band
// entry's QSOs on other bands.
#include "tools/score-log/html_report.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

namespace {

const std::string kHeader = "START-OF-LOG: 3.0\nCALLSIGN: K9TOR\nCONTEST: DRAVIK-TORVANE\n";

std::string QsoLine(const std::string& date, const std::string& time, const std::string& call) {
    return "QSO: 14025 CW " + date + " " + time + " K9TOR PAT 77 " + call + " BOB MA\n";
}

// A replay of two bands and the bucket of no contest band, in which every QSO of the log was
// counted with the totals given.
struct Scored {
    // replay and report hold pointers into this object: to log's QSOs, to log and to replay. A
    // copy would still point at the original, and adding to log.qsos after construction could move
    // the elements that replay points at.
    CabrilloLog log;
    ReplayResult replay;
    ScoreReport report;

    explicit Scored(const std::string& text, std::vector<std::pair<long, long long>> totals = {}) {
        ParseCabrillo(text, log);
        replay.bandNames = {"20M", "40M"};
        for (std::size_t i = 0; i < log.qsos.size(); ++i) {
            replay.sources.push_back(&log.qsos[i]);
            const auto [multipliers, score] = i < totals.size() ? totals[i] : std::pair<long, long long>{0, 0};
            replay.counted.push_back({&log.qsos[i], i % 3, multipliers, score});
        }
        report.log = &log;
        report.replay = &replay;
        report.category = ReadCategory(log.categories, IsVersionTwoLog(log.startOfLog));
        report.contestName = "Dravik Torvane";
        report.callSign = "K9TOR";
        replay.qsos = {2, 0, 1};
        replay.dupes = {1, 0, 0};
        replay.points = {1, 0, 0};
        report.bands = BandRows(replay, {1, 0, 1});
    }
};

std::vector<int> Minutes(const html::ScoreLogPage& page) {
    std::vector<int> minutes;
    for (const html::QsoPoint& qso : page.qsos) minutes.push_back(qso.minute);
    return minutes;
}

// The start is the earliest QSO's time cut down to the full hour. Over midnight: 1307 gives 13:00,
// so 0005 the next day is 11 * 60 + 5 = 665. Out of time order: 1310 is the earliest though logged
// second, so 1430 becomes 90. Over a leap day: from 23:00 on 28 February 2028 to 0000 on 1 March
// is 60 + 1440 = 1500.
TEST(ScoreLogHtmlReport, PlacesEachQsoInMinutesFromTheHourOfTheEarliest) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> qsos;  // date and time, in the log's order
        std::string start;
        int startMinuteOfDay;
        // Before 1970 the hour must round down: 2359 is one minute before the epoch, and rounding
        // toward zero would start the page at 1970-01-01 00:00. The years 0000 to 9999 span about
        // 5.26 billion minutes, more than an int holds, so the last QSO is expected at INT_MAX and
        // not at a wrapped value.
        std::vector<int> minutes;
    } cases[] = {
        {"over midnight",
         {{"2026-12-16", "1307"}, {"2026-12-16", "1359"}, {"2026-12-17", "0005"}},
         "2026-12-16 13:00 UTC",
         13 * 60,
         {7, 59, 665}},
        {"out of time order",
         {{"2026-12-16", "1430"}, {"2026-12-16", "1310"}},
         "2026-12-16 13:00 UTC",
         13 * 60,
         {90, 10}},
        {"at the hour", {{"2026-12-16", "0000"}, {"2026-12-16", "0100"}}, "2026-12-16 00:00 UTC", 0, {0, 60}},
        {"into a new year",
         {{"2026-12-31", "2350"}, {"2027-01-01", "0010"}},
         "2026-12-31 23:00 UTC",
         23 * 60,
         {50, 70}},
        {"over a leap day",
         {{"2028-02-28", "2330"}, {"2028-02-29", "0030"}, {"2028-03-01", "0000"}},
         "2028-02-28 23:00 UTC",
         23 * 60,
         {30, 90, 1500}},
        {"no leap day in 2100",
         {{"2100-02-28", "2330"}, {"2100-03-01", "0030"}},
         "2100-02-28 23:00 UTC",
         23 * 60,
         {30, 90}},
        {"before 1970", {{"1969-12-31", "2359"}, {"1970-01-01", "0001"}}, "1969-12-31 23:00 UTC", 23 * 60, {59, 61}},
        {"ten thousand years apart: past every chart",
         {{"0000-01-01", "0001"}, {"9999-12-31", "2359"}},
         "0000-01-01 00:00 UTC",
         0,
         {1, INT_MAX}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = kHeader;
        for (const auto& [date, time] : c.qsos) text += QsoLine(date, time, "W1ABC");
        const Scored scored(text);
        // A QSO line that the parser did not take would also upset the minutes below, so the test
        // stops here first.
        ASSERT_EQ(scored.log.qsos.size(), c.qsos.size());
        const html::ScoreLogPage page = ScoreLogPageOf(scored.report);
        EXPECT_EQ(page.contestStart, c.start);
        EXPECT_EQ(page.startMinuteOfDay, c.startMinuteOfDay);
        EXPECT_EQ(Minutes(page), c.minutes);
        EXPECT_EQ(page.contestMinutes, 0);  // the axes reach the last QSO
    }
}

TEST(ScoreLogHtmlReport, ChartsTheModulesTotalsAsTheReplayRecordedThem) {
    // Totals no rule of the contest would give: the page must take them, not work them out.
    const Scored scored(kHeader + QsoLine("2026-12-16", "1300", "W1ABC") + QsoLine("2026-12-16", "1301", "W2XYZ") +
                            QsoLine("2026-12-16", "1302", "W3Q"),
                        {{5, 17}, {4, 1000}, {9, 3}});
    const html::ScoreLogPage page = ScoreLogPageOf(scored.report);
    ASSERT_EQ(page.qsos.size(), 3u);
    // The pairs went in as multipliers and score, but here the score comes first: {5, 17} is
    // expected as 17 and 5. The score falls from 1000 to 3 at the last QSO, so a page that kept a
    // running sum or maximum would fail.
    const struct {
        int minute;
        std::size_t band;
        long long score;
        long multipliers;
    } expected[] = {{0, 0, 17, 5}, {1, 1, 1000, 4}, {2, 2, 3, 9}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.qsos[i].minute, expected[i].minute);
        EXPECT_EQ(page.qsos[i].band, expected[i].band);
        EXPECT_EQ(page.qsos[i].scoreAfter, expected[i].score);
        EXPECT_EQ(page.qsos[i].multipliersAfter, expected[i].multipliers);
    }
}

TEST(ScoreLogHtmlReport, OnlyTheCountedQsosAreCharted) {
    Scored scored(kHeader + QsoLine("2026-12-16", "1310", "W1ABC") + QsoLine("2026-12-16", "1255", "W1ABC"));
    // The second QSO is a dupe: in the host log, not counted. It still sets the start.
    scored.replay.counted.pop_back();
    const html::ScoreLogPage page = ScoreLogPageOf(scored.report);
    // sources still lists both QSOs, so 1255 sets the start to 12:00 and the counted QSO at 1310
    // falls on minute 70. From the counted QSO alone the start would be 13:00 and the minute 10.
    EXPECT_EQ(page.contestStart, "2026-12-16 12:00 UTC");
    EXPECT_EQ(Minutes(page), std::vector<int>{70});
}

TEST(ScoreLogHtmlReport, NoStartAndNoQsosWithoutAReplayedQso) {
    Scored scored(kHeader + QsoLine("2026-12-16", "1310", "W1ABC"));
    // The log keeps its parsed QSO and only the replay is emptied, so a start worked out from the
    // log itself would fail here.
    scored.replay.sources.clear();
    scored.replay.counted.clear();
    const html::ScoreLogPage page = ScoreLogPageOf(scored.report);
    EXPECT_EQ(page.contestStart, "");
    // 0 cannot stand for "no start", as it is the value for a contest that begins at midnight.
    EXPECT_EQ(page.startMinuteOfDay, -1);
    EXPECT_TRUE(page.qsos.empty());
}

TEST(ScoreLogHtmlReport, BandRowsDupesAndFillIns) {
    Scored scored(kHeader + QsoLine("2026-12-16", "1310", "W1ABC"));
    // A dupe is given as its line, the line of the first QSO, the call and the band index. Index 0
    // is 20M; index 2 lies past the two band names and must come out as out-of-band.
    scored.replay.dupeQsos = {{20, 12, "W1ABC", 0}, {31, 25, "W2XYZ", 2}};
    scored.replay.differences = {{40, "VE4AIG", "ZOE", "PE", "ZOE", "NB"}};
    scored.report.warnings = {{5, "CLAIMED-SCORE 6 does not agree with the score 9 (off by -3)"}};
    const html::ScoreLogPage page = ScoreLogPageOf(scored.report);

    // The report's total row sums the buckets; the page's is its own sum, not a band.
    const html::BandRow& total = scored.report.bands.back();
    EXPECT_EQ(std::vector<long>({total.qsos, total.dupes, total.points, total.multipliers}),
              std::vector<long>({3, 1, 1, 2}));
    EXPECT_EQ(total.band, "Total");
    // The report has four rows, three buckets and the total; only the buckets reach the page, so
    // the total is not drawn as a band.
    ASSERT_EQ(page.bands.size(), 3u);
    const struct {
        const char* band;
        long qsos, dupes, points, multipliers;
        bool contestBand;
    } bands[] = {{"20M", 2, 1, 1, 1, true}, {"40M", 0, 0, 0, 0, true}, {"out-of-band", 1, 0, 0, 1, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(bands[i].band);
        EXPECT_EQ(page.bands[i].band, bands[i].band);
        EXPECT_EQ(page.bands[i].qsos, bands[i].qsos);
        EXPECT_EQ(page.bands[i].dupes, bands[i].dupes);
        EXPECT_EQ(page.bands[i].points, bands[i].points);
        EXPECT_EQ(page.bands[i].multipliers, bands[i].multipliers);
        EXPECT_EQ(page.bands[i].contestBand, bands[i].contestBand);
    }
    EXPECT_EQ(page.multiplierTitle, "New mults");
    EXPECT_NE(page.bandNote.find("New mults: the multipliers first worked on that band"), std::string::npos);

    ASSERT_EQ(page.dupes.size(), 2u);
    EXPECT_EQ(page.dupes[0].line, 20);
    EXPECT_EQ(page.dupes[0].firstLine, 12);
    EXPECT_EQ(page.dupes[0].band, "20M");
    EXPECT_EQ(page.dupes[1].call, "W2XYZ");
    EXPECT_EQ(page.dupes[1].band, "out-of-band");  // the bucket's row, as in the band table

    ASSERT_EQ(page.fillInDifferences.size(), 1u);
    const html::FillInRow& fillIn = page.fillInDifferences[0];
    // The difference went in as line, call, logged name and number, then filled name and number.
    // Only the numbers differ, PE against NB, so they alone would reveal swapped sides.
    EXPECT_EQ(std::vector<std::string>(
                  {fillIn.call, fillIn.loggedName, fillIn.loggedNumber, fillIn.filledName, fillIn.filledNumber}),
              std::vector<std::string>({"VE4AIG", "ZOE", "PE", "ZOE", "NB"}));
    EXPECT_EQ(fillIn.line, 40);
    ASSERT_EQ(page.warnings.size(), 1u);
    EXPECT_EQ(page.warnings[0].line, 5);
    EXPECT_EQ(page.warnings[0].text, "CLAIMED-SCORE 6 does not agree with the score 9 (off by -3)");
}

TEST(ScoreLogHtmlReport, ClaimAgainstTheModulesScore) {
    const struct {
        const char* header;  // the claim's line, if any
        bool hasClaim, agrees, unreadable;
        long long claimed;
        std::string unreadableText;
    } cases[] = {
        {"CLAIMED-SCORE: 9\n", true, true, false, 9, ""},
        {"CLAIMED-SCORE: 10\n", true, false, false, 10, ""},
        {"CLAIMED-SCORE: lots\n", false, false, true, 0, "lots"},
        {"CLAIMED-SCORE:\n", false, false, true, 0, ""},
        {"", false, false, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        Scored scored(kHeader + c.header + QsoLine("2026-12-16", "1310", "W1ABC"));
        // Must be set before the page is built, because the claim is compared with this score
        // there.
        scored.report.score = 9;
        const html::ScoreLogPage page = ScoreLogPageOf(scored.report);
        EXPECT_EQ(page.score, 9);
        EXPECT_EQ(page.hasClaimedScore, c.hasClaim);
        EXPECT_EQ(page.claimedScore, c.claimed);
        EXPECT_EQ(page.claimAgrees, c.agrees);
        EXPECT_EQ(page.hasUnreadableClaim, c.unreadable);
        if (c.unreadable) {
            EXPECT_EQ(page.unreadableClaim, c.unreadableText);
        }
    }
}

// The category as the sponsor reads it: its three words, never the other category tags.
TEST(ScoreLogHtmlReport, CategoryAsTheSponsorReadsIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"START-OF-LOG: 3.0\nCATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-BAND: ALL\nCATEGORY-MODE: MIXED\n"
         "CATEGORY-POWER: low\n",
         "SINGLE-OP ALL LOW"},
        {"START-OF-LOG: 2.0\nCATEGORY: MULTI-OP 20M QRP\n", "MULTI-OP 20M QRP"},
        {"START-OF-LOG: 3.0\nCATEGORY: MULTI-OP 20M QRP\n", "SINGLE-OP ALL HIGH"},
        {"", "SINGLE-OP ALL HIGH"},
    };
    for (const auto& [header, category] : cases) {
        SCOPED_TRACE(header);
        const Scored scored(header + "CALLSIGN: K9TOR\n" + QsoLine("2026-12-16", "1310", "W1ABC"));
        EXPECT_EQ(ScoreLogPageOf(scored.report).category, category);
    }
}

// A single-band entry's QSOs on other bands: a column of the band table and a section of their own,
// each line with the band of its bucket.
TEST(ScoreLogHtmlReport, OtherBandQsosByBand) {
    Scored scored(kHeader + "CATEGORY-BAND: 20M\n" + QsoLine("2026-12-16", "1310", "W1ABC"));
    EXPECT_TRUE(ScoreLogPageOf(scored.report).otherBand.empty());
    scored.replay.otherBand = {0, 2, 1};
    scored.replay.otherBandQsos = {{7, "W2XYZ", 1}, {8, "W3Q", 2}, {9, "W4R", 1}};
    scored.report.bands = BandRows(scored.replay, {1, 0, 1});
    EXPECT_EQ(scored.report.bands.back().otherBand, 3);
    const html::ScoreLogPage page = ScoreLogPageOf(scored.report);
    std::vector<long> perBand;
    for (const html::BandRow& band : page.bands) perBand.push_back(band.otherBand);
    EXPECT_EQ(perBand, std::vector<long>({0, 2, 1}));
    std::vector<std::string> rows;
    for (const html::OtherBandRow& row : page.otherBand)
        rows.push_back(std::to_string(row.line) + " " + row.call + " " + row.band);
    EXPECT_EQ(rows, std::vector<std::string>({"7 W2XYZ 40M", "8 W3Q out-of-band", "9 W4R 40M"}));
    EXPECT_EQ(page.otherBandNote.rfind("The entry is 20M: ", 0), 0u) << page.otherBandNote;
}

}  // namespace
