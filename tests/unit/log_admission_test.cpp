// Which submitted logs take part in the check, and the reason given for each that does not: a file
// that cannot be read, another contest's log or one naming none, a log of no QSO line that reads,
// one without a call sign of its own, and two logs from one call, both left out.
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
    {"two logs from one call: both left out, the other's file named",
     {{"K1A.log", LogText("K1A", {kQsoOfK1A})},
      {"K1A_2.log", LogText("k1a", {kQsoOfK1A})},
      {"K2B.log", LogText("K2B", {kQsoOfK2B})}},
     {{"K1A.log", "K1A", "same-call", "K1A sent more than one log (also K1A_2.log); none of them is checked"},
      {"K1A_2.log", "K1A", "same-call", "K1A sent more than one log (also K1A.log); none of them is checked"},
      {"K2B.log", "K2B", "", ""}}},
    {"a second log of a call that is left out for its own reason does not take the other's place",
     {{"K1A.log", LogText("K1A", {kQsoOfK1A})}, {"K1A_old.log", LogText("K1A", {kQsoOfK1A}, "OTHER")}},
     {{"K1A.log", "K1A", "", ""},
      {"K1A_old.log", "K1A", "other-contest",
       "the log is for another contest: CONTEST: OTHER (line 3), this check takes DRAVIK-TORVANE logs"}}},
};
INSTANTIATE_TEST_SUITE_P(Rule, Admission, ::testing::ValuesIn(kAdmissionCases));

}  // namespace
