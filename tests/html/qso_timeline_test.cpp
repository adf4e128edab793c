#include "tools/html/qso_timeline.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
using html::QsoPoint;
using html::Step;

std::vector<QsoPoint> AtMinutes(std::initializer_list<int> minutes) {
    std::vector<QsoPoint> qsos;
    long long score = 0;
    for (int minute : minutes) qsos.push_back({minute, 0, ++score * 10, static_cast<long>(score)});
    return qsos;
}

std::string Text(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& step : steps) text += std::to_string(step.minute) + ":" + std::to_string(step.value) + " ";
    return text;
}

TEST(QsoTimeline, HourCount) {
    const struct {
        std::vector<QsoPoint> qsos;
        int contestMinutes, hours;
    } cases[] = {
        {{}, 0, 1},
        {{}, 1440, 24},
        {{}, 1441, 25},
        {AtMinutes({0}), 0, 1},
        {AtMinutes({59}), 0, 1},
        {AtMinutes({60}), 0, 2},
        {AtMinutes({1500}), 1440, 26},  // a QSO past the end widens the axis
        {AtMinutes({10}), -5, 1},
        {AtMinutes({html::kMaxTimelineHours * 60}), 0, html::kMaxTimelineHours},  // years apart: a month drawn
        {AtMinutes({INT_MAX}), 0, html::kMaxTimelineHours},
        {{}, INT_MAX, html::kMaxTimelineHours},
    };
    for (const auto& c : cases) EXPECT_EQ(html::HourCount(c.qsos, c.contestMinutes), c.hours) << c.contestMinutes;
}

TEST(QsoTimeline, QsosPerHourOnEachBand) {
    const std::vector<QsoPoint> qsos = {{0, 0, 0, 0},  {59, 0, 0, 0},  {60, 1, 0, 0},
                                        {61, 0, 0, 0}, {179, 2, 0, 0}, {180, 2, 0, 0},  // past the last hour
                                        {-1, 0, 0, 0},                                  // before the start
                                        {30, 3, 0, 0}};                                 // on no band of the table
    const std::vector<std::vector<long>> counts = html::QsosPerHour(qsos, 3, 3);
    const std::vector<std::vector<long>> expected = {{2, 1, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(counts, expected);
}

// The rate at minute m counts the QSOs of minutes m-59 to m: a QSO is in it for 60 minutes.
TEST(QsoTimeline, RateOverTheWindow) {
    const struct {
        std::vector<QsoPoint> qsos;
        int minutes, window;
        const char* steps;
    } cases[] = {
        {{}, 5, 60, "0:0 5:0 "},
        {AtMinutes({0}), 120, 60, "0:1 60:0 120:0 "},
        {AtMinutes({10, 10, 30}), 100, 60, "0:0 10:2 30:3 70:1 90:0 100:0 "},
        {AtMinutes({5}), 5, 60, "0:0 5:1 "},  // the last minute is a step of its own
        {AtMinutes({2, 3}), 6, 2, "0:0 2:1 3:2 4:1 5:0 6:0 "},
        {AtMinutes({200}), 100, 60, "0:0 100:0 "},   // past the end: in no minute
        {AtMinutes({1}), 3, 0, "0:0 1:1 2:0 3:0 "},  // a window of at least one minute
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(html::RateSteps(c.qsos, c.minutes, c.window)), c.steps)
            << "minutes " << c.minutes << ", window " << c.window;
}

TEST(QsoTimeline, RunningTotalsFromZero) {
    const std::vector<QsoPoint> qsos = {{3, 0, 10, 1}, {3, 1, 40, 2}, {7, 0, 90, 3}, {9, 2, 120, 3}};
    EXPECT_EQ(Text(html::ScoreSteps(qsos, 60)), "0:0 3:40 7:90 9:120 ");
    EXPECT_EQ(Text(html::MultiplierSteps(qsos, 60)), "0:0 3:2 7:3 9:3 ");
    EXPECT_EQ(Text(html::ScoreSteps({{0, 0, 10, 1}}, 60)), "0:10 ");  // a QSO in the first minute
    EXPECT_EQ(Text(html::ScoreSteps({}, 60)), "0:0 ");
}

// A step a minute at most: a log out of time order draws each minute once, with the value after
// its last QSO in the log; QSOs past the axis draw none.
TEST(QsoTimeline, RunningTotalsAStepAMinuteUpToTheAxissEnd) {
    const std::vector<QsoPoint> outOfOrder = AtMinutes({5, 2, 5, 2, 9, 61});
    EXPECT_EQ(Text(html::ScoreSteps(outOfOrder, 60)), "0:0 2:40 5:30 9:50 ");
    EXPECT_EQ(Text(html::MultiplierSteps(outOfOrder, 61)), "0:0 2:4 5:3 9:5 61:6 ");
    EXPECT_EQ(Text(html::ScoreSteps(AtMinutes({INT_MAX}), 60)), "0:0 ");
}
}  // namespace
