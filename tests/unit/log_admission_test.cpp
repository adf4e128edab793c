// Which submitted logs take part in the check, and the reason given for each that does not: a file
// that cannot be read, another contest's log or one naming none, a log of no QSO line that reads,
// one without a call sign of its own, and a call's earlier logs, superseded by its last; the category
// of each log that takes part.
#include "tools/check-logs/log_admission.h"

#include "tests/support/submitted_contest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kQsoOfK1A = "QSO: 14025 CW 2026-12-16 1300 K1A ANN 11 K2B BOB 22";
const std::string kQsoOfK2B = "QSO: 14025 CW 2026-12-16 1300 K2B BOB 22 K1A ANN 11";

// The file name, the call found and the reason's code of each log, then its reason in words.
struct Admitted {
    std::string file, call, code, reason;
};

struct AdmissionCase {
    const char* what;
    std::vector<LogFile> files;
    std::vector<Admitted> admitted;  // in file order
};

class Admission : public ::testing::TestWithParam<AdmissionCase> {};

void PrintTo(const AdmissionCase& c, std::ostream* out) { *out << c.what; }

TEST_P(Admission, Row) {
    const AdmissionCase& c = GetParam();
    CheckedContest contest;
    CheckSubmitted(c.files, contest);
    ASSERT_EQ(contest.entries.size(), c.admitted.size());
    for (std::size_t i = 0; i < c.admitted.size(); ++i) {
        const ContestEntry& entry = contest.entries[i];
        SCOPED_TRACE(entry.fileName);
        EXPECT_EQ(entry.call, c.admitted[i].call);
        EXPECT_STREQ(RejectionCode(entry.rejection), c.admitted[i].code.c_str());
        EXPECT_EQ(entry.reason, c.admitted[i].reason);
        // A log left out counts as never sent: the cross-check gives it no verdicts.
        EXPECT_EQ(entry.submitted.rejected, !entry.TakesPart());
        EXPECT_EQ(contest.verdicts[i].size(), entry.TakesPart() ? entry.submitted.qsos.size() : 0u);
    }
}

const AdmissionCase kAdmissionCases[] = {
    {"two good logs take part",
     {{"K1A.log", LogText("K1A", {kQsoOfK1A})}, {"K2B.log", LogText("K2B", {kQsoOfK2B})}},
     {{"K1A.log", "K1A", "", ""}, {"K2B.log", "K2B", "", ""}}},
    {"a file that cannot be read",
     {{"K1A.log", "", false}},
     {{"K1A.log", "", "unreadable", "the file cannot be read (Access denied)"}}},
    {"another contest's log",
     {{"K1A.log", LogText("K1A", {kQsoOfK1A}, "dravik-sprint")}},
     {{"K1A.log", "K1A", "other-contest",
       "the log is for another contest: CONTEST: DRAVIK-SPRINT (line 3), this check takes DRAVIK-TORVANE logs"}}},
    {"this contest spelled with a blank or an underscore, in any case",
     {{"K1A.log", LogText("K1A", {kQsoOfK1A}, "Dravik Torvane")},
      {"K2B.log", LogText("K2B", {kQsoOfK2B}, "dravik_torvane")}},
     {{"K1A.log", "K1A", "", ""}, {"K2B.log", "K2B", "", ""}}},
    {"no CONTEST line",
     {{"K1A.log", "CALLSIGN: K1A\n" + kQsoOfK1A + "\n"}},
     {{"K1A.log", "K1A", "other-contest", "the log has no CONTEST: line; this check takes DRAVIK-TORVANE logs"}}},
    {"no QSO lines at all",
     {{"K1A.log", LogText("K1A", {})}},
     {{"K1A.log", "K1A", "no-qso", "the log has no QSO lines"}}},
    {"no QSO line that reads, the module's field widths included",
     {{"K1A.log", LogText("K1A", {"QSO: 14025 CW 2026-12-16 1300 K1A ANN 11 K2B BOB",
                                  "QSO: 14025 CW 2026-12-16 1300 K1A ANN 11 K2B BARTHOLOMEWJONES 22"})}},
     {{"K1A.log", "K1A", "no-qso",
       "none of its QSO lines could be read (2 bad lines, the first at line 4: bad QSO line: expected 10 fields "
       "after QSO: (11 with a transmitter id), found 9)"}}},
    {"no CALLSIGN: the first QSO line's sent call",
     {{"K1A.log", "CONTEST: DRAVIK-TORVANE\n" + kQsoOfK1A + "\n"}},
     {{"K1A.log", "K1A", "", ""}}},
    {"a CALLSIGN no QSO line could hold",
     {{"K1A.log", LogText("K1A K1B", {kQsoOfK1A})}},
     {{"K1A.log", "K1A K1B", "bad-call",
       "its CALLSIGN 'K1A K1B' is no call sign (A-Z, 0-9 and /, at most 13 characters)"}}},
    {"of two logs from one call the one modified last is checked, whatever the names' order",
     {{"K1A.log", LogText("K1A", {kQsoOfK1A}), true, 200},
      {"K1A_2.log", LogText("k1a", {kQsoOfK1A}), true, 100},
      {"K2B.log", LogText("K2B", {kQsoOfK2B})}},
     {{"K1A.log", "K1A", "", ""},
      {"K1A_2.log", "K1A", "superseded", "K1A sent a later log, K1A.log, which is checked instead"},
      {"K2B.log", "K2B", "", ""}}},
    {"modified at one time: the file name last in byte order is checked, named as rejected.txt names it",
     {{"K1A.log", LogText("K1A", {kQsoOfK1A}), true, 100}, {"k1a again.log", LogText("K1A", {kQsoOfK1A}), true, 100}},
     {{"K1A.log", "K1A", "superseded", "K1A sent a later log, \"k1a again.log\", which is checked instead"},
      {"k1a again.log", "K1A", "", ""}}},
    {"a later log of a call that is left out for its own reason does not take the other's place",
     {{"K1A.log", LogText("K1A", {kQsoOfK1A}), true, 100},
      {"K1A_old.log", LogText("K1A", {kQsoOfK1A}, "OTHER"), true, 200}},
     {{"K1A.log", "K1A", "", ""},
      {"K1A_old.log", "K1A", "other-contest",
       "the log is for another contest: CONTEST: OTHER (line 3), this check takes DRAVIK-TORVANE logs"}}},
};
INSTANTIATE_TEST_SUITE_P(Rule, Admission, ::testing::ValuesIn(kAdmissionCases));

TEST(Resubmission, TheLogCheckedListsTheFilesItReplacesAndEachNamesIt) {
    CheckedContest contest;
    CheckSubmitted({{"a.log", LogText("K1A", {kQsoOfK1A}), true, 300},
                    {"b.log", LogText("K1A", {kQsoOfK1A}), true, 100},
                    {"c.log", LogText("K1A", {kQsoOfK1A}), true, 200},
                    {"d.log", LogText("K2B", {kQsoOfK2B}), true, 50}},
                   contest);
    const std::vector<ContestEntry>& entries = contest.entries;
    EXPECT_EQ(entries[0].superseded, (std::vector<std::string>{"b.log", "c.log"}));
    EXPECT_EQ(entries[0].checkedInstead, "");
    for (const std::size_t i : {1u, 2u}) {
        EXPECT_EQ(entries[i].rejection, Rejection::kSuperseded) << entries[i].fileName;
        EXPECT_EQ(entries[i].checkedInstead, "a.log") << entries[i].fileName;
        EXPECT_TRUE(entries[i].superseded.empty()) << entries[i].fileName;
    }
    EXPECT_TRUE(entries[3].TakesPart());
    EXPECT_TRUE(entries[3].superseded.empty());
}

TEST(Admission, EachLogTakingPartHasItsCategoryReadAsItsVersionSays) {
    const struct {
        std::string header;
        std::string category;
        std::size_t defaults;
    } cases[] = {
        {"CATEGORY-OPERATOR: checklog\nCATEGORY-BAND: 20M\n", "CHECKLOG 20M HIGH", 1},
        {"CATEGORY: MULTI-OP 40M LOW\n", "SINGLE-OP ALL HIGH", 3},
        {"START-OF-LOG: 2.0\nCATEGORY: MULTI-OP 40M LOW\n", "MULTI-OP 40M LOW", 0},
    };
    for (const auto& c : cases) {
        CheckedContest contest;
        CheckSubmitted({{"K1A.log", c.header + LogText("K1A", {kQsoOfK1A})}}, contest);
        const ContestEntry& entry = contest.entries[0];
        ASSERT_TRUE(entry.TakesPart()) << entry.reason;
        EXPECT_EQ(CategoryText(entry.category.category), c.category) << c.header;
        EXPECT_EQ(entry.category.defaults.size(), c.defaults) << c.header;
    }
}

}  // namespace
