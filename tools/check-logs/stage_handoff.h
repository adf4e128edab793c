// How check-logs' stages hand logs on from one thread to the next: a stage publishes its progress in
// atomic counters and flags, then calls NotifyStages(); a stage that waits for another checks the
// atomics a few times, then sleeps until the next notification. The sleep is WaitOnAddress, which
// Wine does without a request to its server: a hand-off that sleeps costs 17 to 18 us there, against
// 23 to 30 us through a condition variable, 59 to 80 us through an event and ten times that through
// std::condition_variable, which goes through the Wine server each time.
#pragma once

#include "platform/com.h"

#include <atomic>
#include <cstddef>
#include <thread>

// Threads that wait for conditions which other threads make true. Wait(done) returns once done()
// holds; whoever changes what a done() reads calls Notify() after the change.
class StageSignal {
public:
    template <typename Condition>
    void Wait(Condition done) {
        // Most waits end within a few turns of the CPU: no sleep, no wake-up for those.
        for (int turn = 0; turn < kTurnsBeforeSleep; ++turn) {
            if (done()) return;
            std::this_thread::yield();
        }
        sleepers_.fetch_add(1);
        for (;;) {
            // Read before the check: a Notify after the check changes the word, and the sleep
            // below then returns at once instead of missing it.
            const unsigned seen = generation_.load();
            if (done()) break;
            SleepWhile(seen);
        }
        sleepers_.fetch_sub(1);
    }

    void Notify() {
        generation_.fetch_add(1);
        if (sleepers_.load() != 0) Wake();
    }

private:
    static constexpr int kTurnsBeforeSleep = 16;

    using WaitOnAddressCall = BOOL(WINAPI*)(volatile void* address, void* compare, SIZE_T size, DWORD milliseconds);
    using WakeByAddressCall = void(WINAPI*)(void* address);

    // WaitOnAddress and WakeByAddressAll, found in kernelbase.dll at run time (our import
    // libraries are those of Windows 7); null where the system has none.
    struct AddressCalls {
        AddressCalls() {
            HMODULE kernelbase = GetModuleHandleW(L"kernelbase.dll");
            if (kernelbase == nullptr) return;
            wait = reinterpret_cast<WaitOnAddressCall>(
                reinterpret_cast<void*>(GetProcAddress(kernelbase, "WaitOnAddress")));
            wakeAll = reinterpret_cast<WakeByAddressCall>(
                reinterpret_cast<void*>(GetProcAddress(kernelbase, "WakeByAddressAll")));
            if (wait == nullptr || wakeAll == nullptr) wait = nullptr, wakeAll = nullptr;
        }
        WaitOnAddressCall wait = nullptr;
        WakeByAddressCall wakeAll = nullptr;
    };
    static const AddressCalls& Calls() {
        static const AddressCalls calls;
        return calls;
    }

    // Until the generation is no longer `seen` (or a spurious wake-up, which the caller checks).
    void SleepWhile(unsigned seen) {
        if (Calls().wait == nullptr) {
            std::this_thread::yield();  // a system without WaitOnAddress: waits as a spin
            return;
        }
        unsigned compare = seen;
        Calls().wait(Word(), &compare, sizeof compare, INFINITE);
    }
    void Wake() {
        if (Calls().wakeAll != nullptr) Calls().wakeAll(Word());
    }
    void* Word() { return reinterpret_cast<void*>(&generation_); }

    static_assert(sizeof(std::atomic<unsigned>) == sizeof(unsigned) && std::atomic<unsigned>::is_always_lock_free,
                  "WaitOnAddress compares the plain word");
    std::atomic<unsigned> generation_{0};  // changed by every Notify
    std::atomic<unsigned> sleepers_{0};    // threads past their turns, asleep or about to be
};

// The one signal of check-logs' stages: every wait below sleeps on it, every change a wait is for
// notifies it.
inline StageSignal& Stages() {
    static StageSignal signal;
    return signal;
}

// Until `done` holds.
template <typename Condition>
void WaitUntil(Condition done) {
    Stages().Wait(done);
}

// After a change that a WaitUntil may be waiting for.
inline void NotifyStages() { Stages().Notify(); }

// The file thread tells the others of its progress once every this many files read or logs
// written, and once at its end (NotifyStages): each notification that finds a thread asleep wakes
// it on another CPU, which cost the file thread about 20 us under Wine, a third of reading a log
// (bench/README.md).
constexpr std::size_t kFileStepsPerNotify = 32;

// After the file thread's `done`-th step, published in an atomic the others wait on.
inline void NotifyStagesOfFileStep(std::size_t done) {
    if (done % kFileStepsPerNotify == 0) NotifyStages();
}
