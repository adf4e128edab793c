#include "tools/check-logs/parallel_for.h"

ComputePool& ComputePool::Shared() {
    static ComputePool pool(ComputeThreads() - 1);
    return pool;
}

ComputePool::ComputePool(unsigned helpers) {
    helpers_.reserve(helpers);
    for (unsigned t = 0; t < helpers; ++t) helpers_.emplace_back([this] { Serve(); });
}

ComputePool::~ComputePool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
}

void ComputePool::RunOnAll(const std::function<void()>& task) {
    if (helpers_.empty() || busy_.exchange(true)) {
        task();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task_ = &task;
        running_ = helpers_.size();
        ++round_;
    }
    wake_.notify_all();
    task();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return running_ == 0; });
    }
    busy_.store(false);
}

void ComputePool::Serve() {
    unsigned long long served = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || round_ != served; });
        if (stop_) return;
        served = round_;
        const std::function<void()>& task = *task_;
        lock.unlock();
        task();
        lock.lock();
        if (--running_ == 0) done_.notify_one();
    }
}
