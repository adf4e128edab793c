// The pool of threads under the cross-check's indexes: every item once, whoever asks, however the
// calls nest or overlap.
#include "tools/check-logs/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::vector<int> TimesEachItemRan(std::size_t count) {
    std::vector<std::atomic<int>> runs(count);
    ParallelFor(count, [&](std::size_t i) { ++runs[i]; });
    return std::vector<int>(runs.begin(), runs.end());
}

TEST(ParallelFor, RunsEveryItemOnce) {
    for (const std::size_t count : {0, 1, 2, 3, 1000, 100000}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(TimesEachItemRan(count), std::vector<int>(count, 1));
    }
}

TEST(ParallelFor, ACallFromInsideAnotherRunsAllItsItems) {
    std::atomic<int> inner{0};
    ParallelFor(8, [&](std::size_t) { ParallelFor(100, [&](std::size_t) { ++inner; }); });
    EXPECT_EQ(inner.load(), 800);
}

TEST(ParallelFor, CallsFromSeveralThreadsAtOnceEachRunAllTheirItems) {
    std::vector<std::vector<int>> seen(4);
    std::vector<std::thread> callers;
    for (std::vector<int>& mine : seen) callers.emplace_back([&mine] { mine = TimesEachItemRan(5000); });
    for (std::thread& caller : callers) caller.join();
    for (const std::vector<int>& mine : seen) EXPECT_EQ(mine, std::vector<int>(5000, 1));
}

TEST(ComputePool, EveryThreadRunsEachTaskOnce) {
    ComputePool pool(3);
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> calls{0};
        pool.RunOnAll([&] { ++calls; });
        ASSERT_EQ(calls.load(), 4) << "round " << round;
    }
}

}  // namespace
