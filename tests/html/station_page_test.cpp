// A station's page from its check, on the small contest of the station reports
// (tests/support/station_contest.h): the report's figures and sections, each table's columns
// headed by what they hold, a log without a claim showing none.
#include "tools/check-logs/station_page.h"

#include "tests/support/station_contest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> Texts(const std::vector<html::Cell>& cells) {
    std::vector<std::string> texts;
    for (const html::Cell& cell : cells) texts.push_back(cell.text);
    return texts;
}

class StationPageOf : public ::testing::Test {
protected:
    void SetUp() override { station_contest::Check(contest_); }
    html::CallPage Page(std::size_t entry) const { return StationPage(contest_, UbnReports(contest_), entry); }
    static const html::CallPageSection& Section(const html::CallPage& page, const std::string& heading) {
        for (const html::CallPageSection& section : page.sections)
            if (section.heading == heading) return section;
        ADD_FAILURE() << "no section " << heading;
        static const html::CallPageSection none;
        return none;
    }
    static std::vector<std::string> Headings(const html::CallPageSection& section) {
        std::vector<std::string> titles;
        for (const html::Column& column : section.table.columns) titles.push_back(column.title);
        return titles;
    }
    static Rows RowsOf(const html::CallPageSection& section) {
        Rows rows;
        for (const auto& row : section.table.rows) rows.push_back(Texts(row));
        for (const auto& row : section.table.footer) rows.push_back(Texts(row));
        return rows;
    }
    CheckedContest contest_;
};

TEST_F(StationPageOf, TheSectionsInTheReportsOrder) {
    std::vector<std::string> headings;
    for (const html::CallPageSection& section : Page(0).sections) headings.push_back(section.heading);
    EXPECT_EQ(headings,
              (std::vector<std::string>{"Category and file", "By band", "QSOs removed or flagged", "Multipliers lost",
                                        "Logged you, not in your log", "Copied your call wrong", "Totals"}));
}

TEST_F(StationPageOf, FiguresWithNoneForALogWithoutAClaim) {
    const struct {
        std::size_t entry;
        std::vector<std::string> facts;
    } cases[] = {{0,
                  {"Claimed score: 99", "Checked score: 6", "Removed: 93.9%", "QSOs: 10 \u2192 3", "Checked points: 2",
                   "Multipliers: 3"}},
                 {1,
                  {"Claimed score: none", "Checked score: 1", "Removed: \u2013", "QSOs: 4 \u2192 1",
                   "Checked points: 1", "Multipliers: 1"}}};
    for (const auto& c : cases) {
        std::vector<std::string> facts;
        for (const html::Fact& fact : Page(c.entry).facts) facts.push_back(fact.label + ": " + fact.value);
        EXPECT_EQ(facts, c.facts);
    }
}

TEST_F(StationPageOf, EachSectionsTable) {
    const html::CallPage k1a = Page(0), k2b = Page(1), k3c = Page(2);
    const struct {
        const html::CallPage& page;
        const char* heading;
        std::vector<std::string> columns;
        Rows rows;  // the footer's after them
    } cases[] = {
        {k1a,
         "Category and file",
         {"What", "As checked"},
         {{"Category", "SINGLE-OP ALL HIGH"},
          {"Default taken", "CATEGORY-POWER is \"QRO\", none of HIGH, LOW, QRP: taken as HIGH"},
          {"File checked", "K1A.log"},
          {"Superseded file", "K1A-early.log"}}},
        {k3c,
         "By band",
         {"Band", "QSO lines", "Dupes", "Removed", "Other band", "Kept", "Checked points"},
         {{"160M", "0", "0", "0", "0", "0", "0"},
          {"80M", "0", "0", "0", "0", "0", "0"},
          {"40M", "0", "0", "0", "0", "0", "0"},
          {"20M", "2", "0", "1", "0", "1", "1"},
          {"15M", "0", "0", "0", "0", "0", "0"},
          {"10M", "0", "0", "0", "0", "0", "0"},
          {"no contest band", "1", "0", "0", "1", "0", "0"},
          {"Total", "3", "0", "1", "1", "1", "1"}}},
        {k3c,
         "QSOs removed or flagged",
         {"Line", "Kind", "Band", "Date", "Time", "QSO as logged", "What the check found"},
         {{"8", "Busted call", "20M", "2026-12-16", "1412", "K1AA ANN 11",
           "K1AA sent no log; K1A, one character different, logged you at 1410 on 20M"},
          {"9", "Other band", "18100", "2026-12-17", "0007", "K1A", "on no contest band, not the band of your entry"}}},
        {k1a,
         "Multipliers lost",
         {"Call", "Lines", "Why not counted"},
         {{"K1A", "12", "Not in log"}, {"K2X", "13", "Busted call"}}},
        {k2b,
         "Logged you, not in your log",
         {"Their call", "Their line", "Band", "Date", "Time"},
         {{"K1A", "10", "40M", "2026-12-16", "1320"},
          {"K1A", "11", "15M", "2026-12-16", "1330"},
          {"K1A", "18", "10M", "2026-12-17", "0010"}}},
        {k1a,
         "Copied your call wrong",
         {"Their call", "Their line", "Logged as", "Band", "Date", "Time"},
         {{"K3C", "8", "K1AA", "20M", "2026-12-16", "1412"}}},
        {k1a,
         "Totals",
         {"Kind", "QSOs"},
         {{"QSO lines read", "10"},
          {"Dupe", "1"},
          {"Not in log", "4"},
          {"Busted call", "1"},
          {"Busted exchange", "1"},
          {"Unique", "1"},
          {"Kept", "3"}}},
        {k3c,
         "Totals",
         {"Kind", "QSOs"},
         {{"QSO lines read", "3"},
          {"Dupe", "0"},
          {"Not in log", "0"},
          {"Busted call", "1"},
          {"Busted exchange", "0"},
          {"Unique", "0"},
          {"Other band", "1"},
          {"Kept", "1"}}},
    };
    for (const auto& c : cases) {
        const html::CallPageSection& section = Section(c.page, c.heading);
        EXPECT_EQ(Headings(section), c.columns) << c.page.call << ": " << c.heading;
        EXPECT_EQ(RowsOf(section), c.rows) << c.page.call << ": " << c.heading;
    }
}

TEST_F(StationPageOf, NotesOfAClockOffAndALogCutOff) {
    contest_.entries[1].log.endOfLogLine = 0;
    contest_.clocksCorrected = true;
    EXPECT_EQ(Page(1).notes, (std::vector<std::string>{
                                 "The log has no END-OF-LOG line: it may be cut off.",
                                 "Your log's times are about 30 minutes behind the other logs': check the computer's "
                                 "clock; the check allowed for it."}));
    EXPECT_TRUE(Page(0).notes.empty());
}

TEST_F(StationPageOf, ItsPlaceBesideTheReport) {
    EXPECT_EQ(Page(0).pageHref, "ubn/K1A.html");
    EXPECT_EQ(Page(0).contestName, "Dravik Torvane");
}

}  // namespace
