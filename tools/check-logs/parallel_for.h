// Work on many independent items spread over the machine's cores: thousands of logs read and
// parsed, or reports composed, each on its own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// The threads worth starting for work that only computes.
inline unsigned ComputeThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Runs work() on `threads` threads, this one among them, and returns when every call has returned.
// `work` must not throw.
template <typename Work>
void OnThreads(unsigned threads, Work work) {
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
}

// Calls work(i) once for each i below count, from up to ComputeThreads() threads; returns when
// every call has returned. `work` must not throw.
template <typename Work>
void ParallelFor(std::size_t count, Work work) {
    std::atomic<std::size_t> next{0};
    OnThreads(static_cast<unsigned>(std::min<std::size_t>(ComputeThreads(), count)), [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    });
}
