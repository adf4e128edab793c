// A log's clock offset from the lines of the logs it worked: the shift most lines agree with to
// within 2 minutes, taken only when it is more than 10 minutes, at least 10 lines agree and they are
// at least half of the lines matched at all. Checked row by row on one log against partners that
// each logged it once, on the rules of which lines count, and against a plain reading of the rule
// on random contests.
#include "tools/check-logs/clock_offset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

// A contest under construction; the logs' views point into `names_`, which never moves them.
class ClockContest {
public:
    std::size_t Log(const std::string& call) {
        for (std::size_t i = 0; i < logs.size(); ++i)
            if (logs[i].call == call) return i;
        logs.push_back({Name(call), {}});
        return logs.size() - 1;
    }
    void Line(const std::string& own, const std::string& worked, int band, std::int64_t minute) {
        const std::size_t log = Log(own);
        logs[log].lines.push_back({Name(worked), band, minute});
    }
    // A QSO logged on both sides, at `minute` in a's log and `minute + difference` in b's.
    void Qso(const std::string& a, const std::string& b, int band, std::int64_t minute, int difference) {
        Line(a, b, band, minute);
        Line(b, a, band, minute + difference);
    }

    std::vector<ClockLog> logs;

private:
    std::string_view Name(const std::string& call) {
        for (const std::string& name : names_)
            if (name == call) return name;
        return names_.emplace_back(call);
    }
    std::deque<std::string> names_;
};

void ExpectEstimate(const ClockEstimate& got, const ClockEstimate& want) {
    EXPECT_EQ(got.offset, want.offset);
    EXPECT_EQ(got.shift, want.shift);
    EXPECT_EQ(got.support, want.support);
    EXPECT_EQ(got.matched, want.matched);
}

// Each of `count` partners logged L once, `difference` minutes after L's time.
struct Group {
    int difference, count;
};

struct ShiftCase {
    const char* what;
    std::vector<Group> groups;
    ClockEstimate expected;  // offset, shift, support, matched
};

void PrintTo(const ShiftCase& c, std::ostream* out) { *out << c.what; }

class ClockShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ClockShift, Row) {
    ClockContest contest;
    contest.Log("L1");
    int partner = 0;
    for (const Group& group : GetParam().groups)
        for (int i = 0; i < group.count; ++i, ++partner)
            contest.Qso("L1", "P" + std::to_string(partner), 0, 1000 + 7 * partner, group.difference);
    ExpectEstimate(ClockIndex(contest.logs).EstimateOf(0), GetParam().expected);
}

// Lines that agree with no other: differences far apart.
std::vector<Group> Scattered(int count) {
    std::vector<Group> groups;
    for (int i = 0; i < count; ++i) groups.push_back({-110 + 10 * i, 1});
    return groups;
}

std::vector<Group> With(std::vector<Group> groups, const std::vector<Group>& more) {
    groups.insert(groups.end(), more.begin(), more.end());
    return groups;
}

const ShiftCase kShiftCases[] = {
    {"30 minutes behind", {{30, 10}}, {30, 30, 10, 10}},
    {"30 minutes ahead", {{-30, 10}}, {-30, -30, 10, 10}},
    {"11 minutes is more than 10", {{11, 10}}, {11, 11, 10, 10}},
    {"10 minutes is not", {{10, 10}}, {0, 10, 10, 10}},
    {"-11 minutes", {{-11, 10}}, {-11, -11, 10, 10}},
    {"-10 minutes is not", {{-10, 10}}, {0, -10, 10, 10}},
    {"nine lines are too few", {{30, 9}}, {0, 30, 9, 9}},
    {"half of the matched lines suffice", With({{30, 10}}, Scattered(10)), {30, 30, 10, 20}},
    {"less than half do not", With({{30, 10}}, Scattered(11)), {0, 30, 10, 21}},
    {"within 2 minutes agree", {{28, 2}, {29, 2}, {30, 2}, {31, 2}, {32, 2}}, {30, 30, 10, 10}},
    {"3 minutes off moves the shift", {{30, 9}, {33, 1}}, {31, 31, 10, 10}},
    {"the window's end, 120, is in it", {{120, 10}}, {120, 120, 10, 10}},
    {"so is -120", {{-120, 10}}, {-120, -120, 10, 10}},
    {"121 is out of it: nothing matched", {{121, 10}, {-121, 10}}, {0, 0, 0, 0}},
    {"no partner", {}, {0, 0, 0, 0}},
    {"the largest N first", {{40, 10}, {-60, 11}}, {-60, -60, 11, 21}},
    {"then the largest E, before the smaller shift", {{19, 3}, {20, 4}, {21, 3}, {40, 10}}, {40, 40, 10, 20}},
    {"then the smaller shift", {{-40, 10}, {25, 10}}, {25, 25, 10, 20}},
    {"then the negative one", {{25, 10}, {-25, 10}}, {-25, -25, 10, 20}},
    {"at both ends of the window too", {{120, 10}, {-120, 10}}, {-120, -120, 10, 20}},
};

INSTANTIATE_TEST_SUITE_P(Rows, ClockShift, ::testing::ValuesIn(kShiftCases));

// Ten partners, P0 to P9, each with one QSO with L1 `difference` minutes after L1's time.
ClockContest TenPartners(int difference) {
    ClockContest contest;
    for (int p = 0; p < 10; ++p) contest.Qso("L1", "P" + std::to_string(p), 0, 500 + 11 * p, difference);
    return contest;
}

TEST(ClockLines, SeveralOfTheirLinesInTheWindowMakeOneLineAgreeOnce) {
    // Each line's differences are 30, 31 and 32: exact at all three, and the smallest shift wins.
    ClockContest contest = TenPartners(30);
    for (int p = 0; p < 10; ++p) {
        const std::string partner = "P" + std::to_string(p);
        contest.Line(partner, "L1", 0, 500 + 11 * p + 31);
        contest.Line(partner, "L1", 0, 500 + 11 * p + 32);
    }
    ExpectEstimate(ClockIndex(contest.logs).EstimateOf(0), {30, 30, 10, 10});
}

TEST(ClockLines, ADifferenceTwiceInOneLineIsOneExactMatch) {
    // 40: ten lines, each matched exactly twice (the partner logged a dupe); 20: ten lines once.
    // Counted once each, E ties at 10 and the smaller shift wins.
    ClockContest contest = TenPartners(40);
    for (int p = 0; p < 10; ++p) contest.Line("P" + std::to_string(p), "L1", 0, 500 + 11 * p + 40);
    for (int q = 0; q < 10; ++q) contest.Qso("L1", "Q" + std::to_string(q), 0, 2000 + 11 * q, 20);
    ExpectEstimate(ClockIndex(contest.logs).EstimateOf(0), {20, 20, 10, 20});
}

TEST(ClockLines, OnlyTheirLinesWithOurCallOnTheLinesBand) {
    ClockContest contest = TenPartners(50);
    for (int p = 0; p < 10; ++p) {
        const std::string partner = "P" + std::to_string(p);
        contest.Line(partner, "L1", 1, 500 + 11 * p + 30);  // another band
        contest.Line(partner, "X9", 0, 500 + 11 * p + 30);  // another call
        contest.Line(partner, "L1X", 0, 500 + 11 * p + 30);
    }
    contest.Log("X9");
    ExpectEstimate(ClockIndex(contest.logs).EstimateOf(0), {50, 50, 10, 10});
}

TEST(ClockLines, CallsThatSentNoLogAndOurOwnCallAreNoEvidence) {
    ClockContest contest = TenPartners(30);
    for (int i = 0; i < 11; ++i) {
        contest.Line("L1", "NOLOG" + std::to_string(i), 0, 900 + i);
        contest.Line("L1", "L1", 0, 900 + i);
    }
    ExpectEstimate(ClockIndex(contest.logs).EstimateOf(0), {30, 30, 10, 10});
}

TEST(ClockLines, DupesAndRepeatedQsosCountAsLines) {
    // Five partners worked twice each, three minutes apart: ten lines, all within 2 of 30.
    ClockContest contest;
    for (int p = 0; p < 5; ++p) {
        const std::string partner = "P" + std::to_string(p);
        contest.Qso("L1", partner, 0, 500 + 20 * p, 30);
        contest.Qso("L1", partner, 0, 503 + 20 * p, 30);
    }
    ExpectEstimate(ClockIndex(contest.logs).EstimateOf(0), {30, 30, 10, 10});
}

TEST(ClockLines, EveryLogFromOneIndex) {
    // Twelve stations work each other once; SLOW's clock is 45 minutes behind the others'.
    ClockContest contest;
    std::vector<std::string> calls = {"SLOW"};
    for (int i = 1; i < 12; ++i) calls.push_back("S" + std::to_string(i));
    for (std::size_t a = 0; a < calls.size(); ++a)
        for (std::size_t b = a + 1; b < calls.size(); ++b)
            contest.Qso(calls[a], calls[b], 2, static_cast<std::int64_t>(100 * a + 7 * b) - (a == 0 ? 45 : 0),
                        a == 0 ? 45 : 0);
    const std::vector<ClockEstimate> estimates = EstimateClocks(contest.logs);
    ASSERT_EQ(estimates.size(), calls.size());
    ExpectEstimate(estimates[contest.Log("SLOW")], {45, 45, 11, 11});
    for (std::size_t i = 1; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i]);
        ExpectEstimate(estimates[contest.Log(calls[i])], {0, 0, 10, 11});
    }
}

// The rule as written, line by line with no index: the estimates must be the same.
ClockEstimate PlainEstimate(const std::vector<ClockLog>& logs, std::size_t l) {
    int support[241] = {}, exact[241] = {}, matched = 0;
    for (const ClockLine& q : logs[l].lines) {
        std::size_t w = 0;
        while (w < logs.size() && logs[w].call != q.call) ++w;
        if (w == logs.size() || w == l) continue;
        std::vector<std::int64_t> d;
        for (const ClockLine& line : logs[w].lines)
            if (line.call == logs[l].call && line.band == q.band && std::llabs(line.minute - q.minute) <= 120)
                d.push_back(line.minute - q.minute);
        if (d.empty()) continue;
        ++matched;
        for (int s = -120; s <= 120; ++s) {
            bool near = false, equal = false;
            for (const std::int64_t x : d) near |= std::llabs(x - s) <= 2, equal |= x == s;
            support[s + 120] += near;
            exact[s + 120] += equal;
        }
    }
    int best = -120;
    for (int s = -119; s <= 120; ++s) {
        const int n = support[s + 120], bn = support[best + 120], e = exact[s + 120], be = exact[best + 120];
        if (n > bn || (n == bn && (e > be || (e == be && std::abs(s) < std::abs(best))))) best = s;
    }
    ClockEstimate estimate{0, best, support[best + 120], matched};
    if (std::abs(best) > 10 && estimate.support >= 10 && 2 * estimate.support >= matched) estimate.offset = best;
    return estimate;
}

TEST(ClockLines, AsThePlainRuleOnRandomContests) {
    int offsetsFound = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        ClockContest contest;
        const int stations = 20;
        std::vector<int> clock(stations);
        for (int s = 0; s < stations; ++s) {
            contest.Log("C" + std::to_string(s));
            clock[s] = pick(0, 3) == 0 ? pick(-70, 70) : pick(-2, 2);
        }
        for (int i = 0; i < 600; ++i) {
            const int a = pick(0, stations - 1), b = pick(0, stations + 4), band = pick(0, 2);
            const std::int64_t minute = pick(0, 400);
            const std::string worked = "C" + std::to_string(b);  // C20 to C24 sent no log
            contest.Line("C" + std::to_string(a), worked, band, minute - clock[a]);
            if (b < stations && pick(0, 5) > 0) contest.Line(worked, "C" + std::to_string(a), band, minute - clock[b]);
        }
        const ClockIndex index(contest.logs);
        for (std::size_t l = 0; l < contest.logs.size(); ++l) {
            SCOPED_TRACE(std::string(contest.logs[l].call));
            const ClockEstimate got = index.EstimateOf(l);
            ExpectEstimate(got, PlainEstimate(contest.logs, l));
            offsetsFound += got.offset != 0;
        }
    }
    EXPECT_GT(offsetsFound, 10);  // the contests exercise offsets, not only zeros
}

TEST(ClockOffsetWords, BehindAheadOrNothing) {
    EXPECT_EQ(ClockOffsetText(30),
              "your log's times are about 30 minutes behind the other logs': check the computer's clock");
    EXPECT_EQ(ClockOffsetText(-45),
              "your log's times are about 45 minutes ahead of the other logs': check the computer's clock");
    EXPECT_EQ(ClockOffsetText(0), "");
}

}  // namespace
