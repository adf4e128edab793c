// Work on many independent items spread over the machine's cores: thousands of logs indexed, or
// their clock offsets found, each on its own.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The threads worth starting for work that only computes.
inline unsigned ComputeThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Threads that only compute, started once and asleep between tasks: under Wine, starting the
// threads for a task cost 6 to 9 ms, more than most of check-logs' tasks take on them. They begin
// on the CPUs of the thread that first asks for them (cpu_placement.h).
class ComputePool {
public:
    // The pool of ComputeThreads() threads, this one counted among them; started at the first call.
    static ComputePool& Shared();

    explicit ComputePool(unsigned helpers);
    ComputePool(const ComputePool&) = delete;
    ComputePool& operator=(const ComputePool&) = delete;
    ~ComputePool();

    // Runs task() on every thread of the pool and on this one; returns once every call has
    // returned. A task asked for while the pool runs another (from inside it, or from a thread of
    // its own) runs on the asking thread alone.
    void RunOnAll(const std::function<void()>& task);

private:
    void Serve();

    std::atomic<bool> busy_{false};
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void()>* task_ = nullptr;  // the task of round_
    unsigned long long round_ = 0;
    std::size_t running_ = 0;  // helpers not yet through round_
    bool stop_ = false;
    std::vector<std::thread> helpers_;
};

// Calls work(i) once for each i below count, from the threads of the shared pool; returns when
// every call has returned. `work` must not throw.
template <typename Work>
void ParallelFor(std::size_t count, Work work) {
    if (count <= 1) {
        if (count == 1) work(std::size_t{0});
        return;
    }
    std::atomic<std::size_t> next{0};
    ComputePool::Shared().RunOnAll([&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    });
}
