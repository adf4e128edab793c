#include "tools/check-logs/cross_check.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Off-band lines share one band value, so two of them with the same call count as the same band
// and the later one is a dupe.
constexpr int k40m = 2, k20m = 3, kOffBand = 6;

// What each station sends, unless a line says otherwise; a line receives the worked station's.
const std::map<std::string, std::pair<std::string, std::string>> kSends = {
    {"K1A", {"ANN", "11"}}, {"K2B", {"BOB", "0357"}}, {"K2C", {"CAL", "33"}}, {"K9Z", {"ZED", "99"}}};

// The lines' fields are views, as of a log's text: these point into kSends and the cases' literals.
std::pair<std::string_view, std::string_view> UsualExchange(const std::string& call) {
    const auto found = kSends.find(call);
    if (found == kSends.end()) return {"OPR", "1"};
    return {found->second.first, found->second.second};
}

std::pair<std::string_view, std::string_view> Split(std::string_view exchange) {
    const std::size_t blank = exchange.find(' ');
    if (blank == std::string_view::npos) return {exchange, {}};
    return {exchange.substr(0, blank), exchange.substr(blank + 1)};
}

// Rows fill this by position, so the order of the fields matters: {"K1A", 102, k20m, nullptr, "BOB
// 357"} leaves the received exchange at its default and overrides only the sent one.
struct Line {
    const char* call;  // worked
    int minute;
    int band = k20m;
    const char* received = nullptr;  // "NAME NUMBER"; none: what the worked station usually sends
    const char* sent = nullptr;      // none: what this station usually sends
};

constexpr int kAllBands = -1;

struct Log {
    const char* call;
    std::vector<Line> lines;
    bool rejected = false;
    int entryBand = kAllBands;  // a single-band entry's band: its lines on any other are marked
    int clockOffset = 0;        // added to its times, as when clocks are corrected
};

Log SingleBand(Log log, int band) {
    log.entryBand = band;
    return log;
}

Log ClockOff(Log log, int offset) {
    log.clockOffset = offset;
    return log;
}

std::vector<SubmittedLog> Submitted(const std::vector<Log>& logs) {
    std::vector<SubmittedLog> submitted;
    for (const Log& log : logs) {
        SubmittedLog out;
        out.call = log.call;
        out.rejected = log.rejected;
        out.clockOffset = log.clockOffset;
        for (const Line& line : log.lines) {
            QsoLine qso;
            qso.line = 10 + static_cast<int>(out.qsos.size());
            qso.band = line.band;
            qso.minute = line.minute;
            qso.call = line.call;
            std::tie(qso.sentName, qso.sentNumber) = line.sent ? Split(line.sent) : UsualExchange(log.call);
            std::tie(qso.name, qso.number) = line.received ? Split(line.received) : UsualExchange(line.call);
            qso.otherBand = log.entryBand != kAllBands && line.band != log.entryBand;
            out.qsos.push_back(qso);
        }
        submitted.push_back(out);
    }
    return submitted;
}

// Verdicts are compared by name so that a failure shows a readable word. This needs the names to
// be distinct, which the last test in the file checks.
const std::string& Name(Verdict verdict) { return SpellingOf(verdict).name; }

// The line a verdict rests on: a log by its call and a line by its index there; no call for none.
struct Evidence {
    // Left null, the row demands that the verdict comes with no evidence at all; it does not mean
    // that evidence goes unchecked.
    const char* call = nullptr;
    int qso = -1;
};

// One row: the logs, and what the first log's line `line` must get.
struct Case {
    const char* what;
    std::vector<Log> logs;
    // An index into the first log's lines, counted from 0, not the number stored in the submitted
    // line.
    int line;
    Verdict verdict;
    Evidence evidence = {};
    // Compared in every row, so a row that leaves it out requires the flag to be false.
    bool ownCall = false;
};

// GoogleTest finds this overload by argument lookup and prints the row's title; without it the
// parameter would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class CrossCheckRow : public ::testing::TestWithParam<Case> {
protected:
    // Shared body of the three table suites. It cross-checks all logs of the row but looks only at
    // the chosen line of the first log: verdict, own-call flag, then evidence.
    void Check() {
        const Case& c = GetParam();
        SCOPED_TRACE(c.what);
        // Kept in a local because evidence comes back as an index into these logs and is turned
        // into a call further down.
        const std::vector<SubmittedLog> logs = Submitted(c.logs);
        const auto verdicts = CrossCheck(logs).AllVerdicts();
        // The sizes are asserted, not just expected, because the next steps index into both levels
        // and would read past the end if one were short.
        ASSERT_EQ(verdicts.size(), logs.size());
        ASSERT_EQ(verdicts[0].size(), logs[0].qsos.size());
        const QsoVerdict& got = verdicts[0][c.line];
        EXPECT_EQ(Name(got.verdict), Name(c.verdict));
        EXPECT_EQ(got.ownCall, c.ownCall);
        if (c.evidence.call == nullptr) {
            EXPECT_FALSE(got.evidence.Found())
                << "evidence in log " << got.evidence.log << ", line " << got.evidence.qso;
        } else {
            // Stops the row here when there is no evidence, since its log index is used as a
            // subscript two lines on.
            ASSERT_TRUE(got.evidence.Found()) << "no evidence";
            ASSERT_LT(got.evidence.log, static_cast<int>(logs.size()));
            EXPECT_EQ(logs[got.evidence.log].call, c.evidence.call);
            EXPECT_EQ(got.evidence.qso, c.evidence.qso);
        }
    }
};

// --- Dupes: an earlier line with the call on the band, whatever became of it.

class Dupes : public CrossCheckRow {};
// Each table has a fixture class of its own, derived from the shared one, so that its rows are
// instantiated as a separate suite.
TEST_P(Dupes, Row) { Check(); }

// Matches K1A at minute 100 on 20 m and at 200 on 40 m. Must stay above the tables that copy it,
// since objects in one source file are initialised in order of definition.
const Log kK2BLogsBothBands = {"K2B", {{"K1A", 100}, {"K1A", 200, k40m}}};

// A dupe's evidence lies in the same log, hence K1A with index 0 in the dupe rows. In the
// removed-line row the first contact at 50 is 50 minutes from K2B's at 100, so it finds no match,
// yet the second line, which would match exactly, is still a dupe.
const Case kDupeCases[] = {
    Case{"same call on the same band later: dupe of the first line",
         {{"K1A", {{"K2B", 100}, {"K2B", 200}}}, kK2BLogsBothBands},
         1,
         Verdict::kDupe,
         {"K1A", 0}},
    Case{"same call on another band: checked on its own",
         {{"K1A", {{"K2B", 100}, {"K2B", 200, k40m}}}, kK2BLogsBothBands},
         1,
         Verdict::kKept,
         {"K2B", 1}},
    Case{"off the contest bands, one band value for all: dupe",
         {{"K1A", {{"K2B", 100, kOffBand}, {"K2B", 200, kOffBand}}}, {"K2B", {{"K1A", 100, kOffBand}}}},
         1,
         Verdict::kDupe,
         {"K1A", 0}},
    Case{"the earlier line was removed: still a dupe, and not checked itself",
         {{"K1A", {{"K2B", 50}, {"K2B", 100}}}, {"K2B", {{"K1A", 100}}}},
         1,
         Verdict::kDupe,
         {"K1A", 0}},
    Case{"a third line points at the first",
         {{"K1A", {{"K2B", 100}, {"K2B", 150}, {"K2B", 200}}}, kK2BLogsBothBands},
         2,
         Verdict::kDupe,
         {"K1A", 0}},
    Case{"a dupe of a call that sent no log is no unique",
         {{"K1A", {{"K7Q", 100}, {"K7Q", 300}}}},
         1,
         Verdict::kDupe,
         {"K1A", 0}},
    Case{"a log out of time order: the later line in the log is the dupe, though earlier in time",
         {{"K1A", {{"K2B", 300}, {"K2B", 100}}}, kK2BLogsBothBands},
         1,
         Verdict::kDupe,
         {"K1A", 0}},
    Case{"the first line of a repeated call is checked as any",
         {{"K1A", {{"K2B", 100}, {"K2B", 200}}}, kK2BLogsBothBands},
         0,
         Verdict::kKept,
         {"K2B", 0}}};
// Without a name generator the tests are numbered by their place in the array, so a row inserted
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Rule, Dupes, ::testing::ValuesIn(kDupeCases));

// --- The worked call sent a log: its line with us on the band within 10 minutes, the nearest one's
// sent exchange against what we received.

class Matching : public CrossCheckRow {};
TEST_P(Matching, Row) { Check(); }

Log K2BLogs(std::vector<Line> lines) { return {"K2B", std::move(lines)}; }
// Expects BOB 0357 from K2B at minute 100 on 20 m. The rows using it change only K2B's side.
const Log kK1AWorksK2BAt100 = {"K1A", {{"K2B", 100}}};

// The window includes its ends: 110 and 90 match minute 100, 111 and 89 do not. The nearest line
// alone decides: 92 is 8 minutes off and 102 only 2, so the second line is used and its 357
// differs from 0357. At equal distance, as with 97 and 103, the earlier time wins; in the same
// minute, the earlier position does. Rows without a match leave the evidence empty.
const Case kMatchingCases[] = {

    Case{"same minute, same exchange: kept",
         {kK1AWorksK2BAt100, K2BLogs({{"K1A", 100}})},
         0,
         Verdict::kKept,
         {"K2B", 0}},
    Case{"10 minutes later: within", {kK1AWorksK2BAt100, K2BLogs({{"K1A", 110}})}, 0, Verdict::kKept, {"K2B", 0}},
    Case{"10 minutes earlier: within", {kK1AWorksK2BAt100, K2BLogs({{"K1A", 90}})}, 0, Verdict::kKept, {"K2B", 0}},
    Case{"11 minutes later: not in log", {kK1AWorksK2BAt100, K2BLogs({{"K1A", 111}})}, 0, Verdict::kNotInLog},
    Case{"11 minutes earlier: not in log", {kK1AWorksK2BAt100, K2BLogs({{"K1A", 89}})}, 0, Verdict::kNotInLog},
    Case{"on another band: not in log", {kK1AWorksK2BAt100, K2BLogs({{"K1A", 100, k40m}})}, 0, Verdict::kNotInLog},
    Case{"a line with another call: not in log", {kK1AWorksK2BAt100, K2BLogs({{"K1AA", 100}})}, 0, Verdict::kNotInLog},
    Case{"an empty log of the worked call: not in log", {kK1AWorksK2BAt100, K2BLogs({})}, 0, Verdict::kNotInLog},
    Case{"the nearest line decides, here the later one",
         {kK1AWorksK2BAt100, K2BLogs({{"K1A", 92}, {"K1A", 102, k20m, nullptr, "BOB 357"}})},
         0,
         Verdict::kBustedExchange,
         {"K2B", 1}},
    Case{"the nearest line decides, here the earlier one",
         {kK1AWorksK2BAt100, K2BLogs({{"K1A", 98}, {"K1A", 107, k20m, nullptr, "BOB 357"}})},
         0,
         Verdict::kKept,
         {"K2B", 0}},
    Case{"two equally near: the earlier one, which agrees",
         {kK1AWorksK2BAt100, K2BLogs({{"K1A", 97}, {"K1A", 103, k20m, nullptr, "BOB 357"}})},
         0,
         Verdict::kKept,
         {"K2B", 0}},
    Case{"two equally near: the earlier one, which disagrees",
         {kK1AWorksK2BAt100, K2BLogs({{"K1A", 96, k20m, nullptr, "BOB 357"}, {"K1A", 104}})},
         0,
         Verdict::kBustedExchange,
         {"K2B", 0}},
    Case{"two equally near in a log out of time order: earlier in time, not in the log",
         {kK1AWorksK2BAt100, K2BLogs({{"K1A", 104, k20m, nullptr, "BOB 357"}, {"K1A", 96}})},
         0,
         Verdict::kKept,
         {"K2B", 1}},
    Case{"two lines of one minute: the first in the log",
         {kK1AWorksK2BAt100, K2BLogs({{"K1A", 100, k20m, nullptr, "BOB 357"}, {"K1A", 100}})},
         0,
         Verdict::kBustedExchange,
         {"K2B", 0}},
    Case{"the worked call's dupe line serves as its match",
         {kK1AWorksK2BAt100, K2BLogs({{"K1A", 60}, {"K1A", 101}})},
         0,
         Verdict::kKept,
         {"K2B", 1}},
    Case{"name received otherwise: busted exchange",
         {{"K1A", {{"K2B", 100, k20m, "ROB 0357"}}}, K2BLogs({{"K1A", 100}})},
         0,
         Verdict::kBustedExchange,
         {"K2B", 0}},
    Case{"0357 received as 357: busted exchange",
         {{"K1A", {{"K2B", 100, k20m, "BOB 357"}}}, K2BLogs({{"K1A", 100}})},
         0,
         Verdict::kBustedExchange,
         {"K2B", 0}},
    Case{"our exchange as they received it plays no part",
         {kK1AWorksK2BAt100, K2BLogs({{"K1A", 100, k20m, "ANA 12"}})},
         0,
         Verdict::kKept,
         {"K2B", 0}},
    Case{"our own call: not in log, even with our own line to match",
         {{"K1A", {{"K1A", 100}}}},
         0,
         Verdict::kNotInLog,
         {},
         true},
    Case{"a rejected log was never sent: the call counts as one that sent none",
         {kK1AWorksK2BAt100, {"K2B", {{"K1A", 100}}, true}},
         0,
         Verdict::kUnique}};
INSTANTIATE_TEST_SUITE_P(Rule, Matching, ::testing::ValuesIn(kMatchingCases));

// --- The worked call sent no log: a call one edit away that logged us then, else unique or kept.

class NoLog : public CrossCheckRow {};
TEST_P(NoLog, Row) { Check(); }

// One contact at minute 100 on 20 m, with whatever exchange the worked call usually sends.
Log K1AWorks(const char* call) { return {"K1A", {{call, 100}}}; }
// One minute away from the contact above. K2B sends BOB 0357 here while K1A's line with K2X
// received OPR 1, so a busted call is found without the exchanges agreeing.
const Log kK2BLogsK1A = {"K2B", {{"K1A", 101}}};

// Three questions in order. First, a near call that logged us within 10 minutes on the band makes
// the call busted; with K2B 5 minutes off and K2C 2, K2C is the evidence. Failing that, another
// accepted log with the call keeps the line, whatever its band or time, as with K9Z at 900 on 40
// m. Otherwise the call is unique. Only the busted call carries evidence; our own log serves
// neither as the near call nor as the other log.
const Case kNoLogCases[] = {

    Case{"one character changed: busted call", {K1AWorks("K2X"), kK2BLogsK1A}, 0, Verdict::kBustedCall, {"K2B", 0}},
    Case{"one character added: busted call", {K1AWorks("K2BB"), kK2BLogsK1A}, 0, Verdict::kBustedCall, {"K2B", 0}},
    Case{"one character left out: busted call", {K1AWorks("K2"), kK2BLogsK1A}, 0, Verdict::kBustedCall, {"K2B", 0}},
    Case{"two neighbours swapped are two edits: unique", {K1AWorks("KB2"), kK2BLogsK1A}, 0, Verdict::kUnique},
    Case{"two characters changed: unique", {K1AWorks("K3X"), kK2BLogsK1A}, 0, Verdict::kUnique},
    Case{"the near call logged us 10 minutes off: busted call",
         {K1AWorks("K2X"), {"K2B", {{"K1A", 90}}}},
         0,
         Verdict::kBustedCall,
         {"K2B", 0}},
    Case{"the near call logged us 11 minutes off: unique",
         {K1AWorks("K2X"), {"K2B", {{"K1A", 111}}}},
         0,
         Verdict::kUnique},
    Case{"the near call logged us on another band: unique",
         {K1AWorks("K2X"), {"K2B", {{"K1A", 100, k40m}}}},
         0,
         Verdict::kUnique},
    Case{"the near call logged someone else: unique", {K1AWorks("K2X"), {"K2B", {{"K1B", 100}}}}, 0, Verdict::kUnique},
    Case{"the near call's log was rejected: unique",
         {K1AWorks("K2X"), {"K2B", {{"K1A", 100}}, true}},
         0,
         Verdict::kUnique},
    Case{"our own call one edit away, with our own line: no busted call",
         {{"K1A", {{"K1B", 100}, {"K1A", 101}}}},
         0,
         Verdict::kUnique},
    Case{"of two near calls, the one that logged us nearest in time is the evidence",
         {K1AWorks("K2X"), {"K2B", {{"K1A", 95}}}, {"K2C", {{"K1A", 102}}}},
         0,
         Verdict::kBustedCall,
         {"K2C", 0}},
    Case{"another log has the call: kept", {K1AWorks("K9Z"), {"K2B", {{"K9Z", 900, k40m}}}}, 0, Verdict::kKept},
    Case{"another log has the call only as its dupe: kept",
         {K1AWorks("K9Z"), {"K2B", {{"K9Z", 500}, {"K9Z", 600}}}},
         0,
         Verdict::kKept},
    Case{"only a rejected log has it too: unique",
         {K1AWorks("K9Z"), {"K2B", {{"K9Z", 100}}, true}},
         0,
         Verdict::kUnique},
    Case{"only we have it, on two bands: unique on each",
         {{"K1A", {{"K9Z", 100}, {"K9Z", 200, k40m}}}, {"K2B", {{"K1A", 100}}}},
         1,
         Verdict::kUnique},
    Case{"a busted call stays busted when another log has it too",
         {K1AWorks("K2X"), kK2BLogsK1A, {"K2C", {{"K2X", 700}}}},
         0,
         Verdict::kBustedCall,
         {"K2B", 0}}};
INSTANTIATE_TEST_SUITE_P(Rule, NoLog, ::testing::ValuesIn(kNoLogCases));

// --- A single-band entry's lines on other bands: other band, checked for nothing, and evidence for
// the other logs all the same.

class OtherBand : public CrossCheckRow {};
TEST_P(OtherBand, Row) { Check(); }

const Log k20mEntryWorksK2BOnBothBands = SingleBand({"K1A", {{"K2B", 100}, {"K2B", 200, k40m}}}, k20m);

const Case kOtherBandCases[] = {
    Case{"a line on another band: other band, though the worked log has it",
         {k20mEntryWorksK2BOnBothBands, kK2BLogsBothBands},
         1,
         Verdict::kOtherBand},
    Case{"the line on the entry's band is checked as any",
         {k20mEntryWorksK2BOnBothBands, kK2BLogsBothBands},
         0,
         Verdict::kKept,
         {"K2B", 0}},
    Case{"a call repeated on another band: other band, not a dupe",
         {SingleBand({"K1A", {{"K2B", 100}, {"K2B", 200, k40m}, {"K2B", 210, k40m}}}, k20m), kK2BLogsBothBands},
         2,
         Verdict::kOtherBand},
    Case{"a frequency on no contest band is another band",
         {SingleBand({"K1A", {{"K2B", 100, kOffBand}}}, k20m), {"K2B", {{"K1A", 100, kOffBand}}}},
         0,
         Verdict::kOtherBand},
    Case{"a call that sent no log: other band, not unique",
         {SingleBand({"K1A", {{"K9Z", 100, k40m}}}, k20m)},
         0,
         Verdict::kOtherBand},
    Case{"our own call on another band: other band",
         {SingleBand({"K1A", {{"K1A", 100, k40m}}}, k20m)},
         0,
         Verdict::kOtherBand},
    Case{"another log's QSO is matched by the entry's other-band line",
         {{"K2B", {{"K1A", 200, k40m}}}, SingleBand({"K1A", {{"K2B", 201, k40m}}}, k20m)},
         0,
         Verdict::kKept,
         {"K1A", 0}},
    Case{"and busted by the name in it",
         {{"K2B", {{"K1A", 200, k40m, "ANA 11"}}}, SingleBand({"K1A", {{"K2B", 201, k40m}}}, k20m)},
         0,
         Verdict::kBustedExchange,
         {"K1A", 0}},
    Case{"an other-band line of a near call is the evidence of a busted call",
         {{"K2C", {{"K2X", 200, k40m}}}, SingleBand({"K2B", {{"K2C", 201, k40m}}}, k20m)},
         0,
         Verdict::kBustedCall,
         {"K2B", 0}},
    Case{"a call in another log's other-band line only is no unique",
         {{"K2C", {{"K9Z", 100}}}, SingleBand({"K2B", {{"K9Z", 300, k40m}}}, k20m)},
         0,
         Verdict::kKept}};
INSTANTIATE_TEST_SUITE_P(Rule, OtherBand, ::testing::ValuesIn(kOtherBandCases));

// --- Clocks corrected: each side's time is its logged time plus its log's offset, in the window of
// a match and of a busted call and in the choice of the nearest line.

class CorrectedClocks : public CrossCheckRow {};
TEST_P(CorrectedClocks, Row) { Check(); }

const Case kCorrectedClockCases[] = {
    Case{"our log 30 minutes behind: the QSO matches",
         {ClockOff(kK1AWorksK2BAt100, 30), K2BLogs({{"K1A", 130}})},
         0,
         Verdict::kKept,
         {"K2B", 0}},
    Case{"their log 30 minutes behind: the offset goes on their side",
         {kK1AWorksK2BAt100, ClockOff(K2BLogs({{"K1A", 70}}), 30)},
         0,
         Verdict::kKept,
         {"K2B", 0}},
    Case{"both corrected, 10 minutes apart: within",
         {ClockOff(kK1AWorksK2BAt100, 30), ClockOff(K2BLogs({{"K1A", 150}}), -10)},
         0,
         Verdict::kKept,
         {"K2B", 0}},
    Case{"corrected, 11 minutes apart: not in log",
         {ClockOff(kK1AWorksK2BAt100, 30), K2BLogs({{"K1A", 141}})},
         0,
         Verdict::kNotInLog},
    Case{"corrected, the logged times' match is 30 minutes away: not in log",
         {ClockOff(kK1AWorksK2BAt100, 30), K2BLogs({{"K1A", 100}})},
         0,
         Verdict::kNotInLog},
    Case{"the nearest line by corrected times decides",
         {kK1AWorksK2BAt100, ClockOff(K2BLogs({{"K1A", 85, k20m, nullptr, "BOB 357"}, {"K1A", 97}}), 10)},
         0,
         Verdict::kBustedExchange,
         {"K2B", 0}},
    Case{"the near call's corrected time is within: busted call",
         {K1AWorks("K2X"), ClockOff({"K2B", {{"K1A", 125}}}, -20)},
         0,
         Verdict::kBustedCall,
         {"K2B", 0}},
    Case{"our corrected time leaves the near call's line out: unique",
         {ClockOff(K1AWorks("K2X"), 20), kK2BLogsK1A},
         0,
         Verdict::kUnique}};
INSTANTIATE_TEST_SUITE_P(Rule, CorrectedClocks, ::testing::ValuesIn(kCorrectedClockCases));

// The rejected log sits in the middle on purpose, so that dropping its entry would shift the
// results of the log after it.
TEST(CrossCheck, RejectedLogsGetNoVerdictsAndTheOthersOnePerLineInInputOrder) {
    const auto logs = Submitted({{"K2B", {{"K1A", 100}, {"K1A", 300, k40m}}},
                                 {"K9Z", {{"K1A", 100}}, true},
                                 {"K1A", {{"K2B", 100}, {"K9Z", 300}, {"K2B", 900, k40m}}}});
    const auto verdicts = CrossCheck(logs).AllVerdicts();
    ASSERT_EQ(verdicts.size(), 3u);
    // The rejected log keeps an empty entry, which lets verdicts and logs share the same index.
    EXPECT_EQ(verdicts[1].size(), 0u);
    ASSERT_EQ(verdicts[0].size(), 2u);
    ASSERT_EQ(verdicts[2].size(), 3u);
    // The 40 m contacts are at 300 in one log and 900 in the other, far outside 10 minutes, so
    // both sides get N. K9Z's log is rejected and no other accepted log has the call, so K1A's
    // line with it is U.
    const char expectedK2B[] = {' ', 'N'};
    const char expectedK1A[] = {' ', 'U', 'N'};
    for (int i = 0; i < 2; ++i) EXPECT_EQ(UbnLetter(verdicts[0][i].verdict), expectedK2B[i]) << "K2B line " << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(UbnLetter(verdicts[2][i].verdict), expectedK1A[i]) << "K1A line " << i;
}

TEST(CrossCheck, NoLogsNoVerdicts) { EXPECT_TRUE(CrossCheck(std::vector<SubmittedLog>()).AllVerdicts().empty()); }

struct EditCase {
    const char* a;
    const char* b;
    bool oneEdit;
};

TEST(OneEditApart, ChangedAddedOrLeftOutOnceAndNothingElse) {
    const EditCase cases[] = {
        {"K1ABC", "K1ABD", true},    {"K1ABC", "X1ABC", true},  {"K1ABC", "K1XBC", true},  {"K1ABC", "K1ABCD", true},
        {"K1ABC", "XK1ABC", true},   {"K1ABC", "K1AXBC", true}, {"K1ABC", "1ABC", true},   {"K1ABC", "K1AB", true},
        {"K1ABC", "K1AC", true},     {"A", "", true},           {"K1ABC", "K1ABC", false}, {"K1ABC", "K1BAC", false},
        {"K1ABC", "K1ACB", false},   {"AB", "BA", false},       {"K1ABC", "K2ABD", false}, {"K1ABC", "K1A", false},
        {"K1ABC", "K1ABCDE", false}, {"K1ABC", "1ABCD", false}, {"", "", false},           {"K1ABC", "K1ABCC", true},
    };
    // One character longer and another difference besides: two edits, whichever is skipped.
    const EditCase longerAndChanged[] = {{"K1ABC", "K1XABD", false}, {"K1ABC", "K2ABCD", false}, {"AB", "CDE", false}};
    const auto check = [](const EditCase& c) {
        EXPECT_EQ(OneEditApart(c.a, c.b), c.oneEdit) << "'" << c.a << "' and '" << c.b << "'";
        EXPECT_EQ(OneEditApart(c.b, c.a), c.oneEdit) << "'" << c.b << "' and '" << c.a << "'";
    };
    for (const EditCase& c : cases) check(c);
    for (const EditCase& c : longerAndChanged) check(c);
}

TEST(Verdicts, LetterAndWhetherTheQsoCounts) {
    const struct {
        Verdict verdict;
        char letter;
        bool counts;
    } cases[] = {
        {Verdict::kKept, ' ', true},        {Verdict::kDupe, 'D', false},           {Verdict::kNotInLog, 'N', false},
        {Verdict::kBustedCall, 'B', false}, {Verdict::kBustedExchange, 'X', false}, {Verdict::kUnique, 'U', true},
        {Verdict::kOtherBand, 'O', false}};
    for (const auto& c : cases) {
        EXPECT_EQ(UbnLetter(c.verdict), c.letter) << Name(c.verdict);
        EXPECT_EQ(Counts(c.verdict), c.counts) << Name(c.verdict);
    }
}

// The table is indexed by the verdict, and what a report or page tells apart by it is distinct.
TEST(Verdicts, TableRowsInTheEnumsOrderWithDistinctSpellings) {
    std::set<char> letters;
    std::set<std::string> names, columns;
    for (std::size_t i = 0; i < VerdictTable().size(); ++i) {
        const VerdictSpelling& spelling = VerdictTable()[i];
        // Holds the table to the enum's order, so that a verdict's value can serve as its row
        // index.
        EXPECT_EQ(static_cast<std::size_t>(spelling.verdict), i) << spelling.name;
        // Inserting into a set reports false for a value already there, so a repeated letter fails
        // at the second row that uses it.
        EXPECT_TRUE(letters.insert(spelling.letter).second) << spelling.name;
        EXPECT_TRUE(names.insert(spelling.name).second) << spelling.name;
        // Only listed verdicts need a distinct column; the others must leave it empty, so
        // comparing those would report a false clash.
        if (Listed(spelling)) {
            EXPECT_TRUE(columns.insert(spelling.csvColumn).second) << spelling.name;
        }
        EXPECT_EQ(Listed(spelling), !spelling.csvColumn.empty()) << spelling.name;
    }
}

}  // namespace
