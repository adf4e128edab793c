#include "tools/check-logs/thread_heaps.h"

#include "platform/com.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace {

// More than check-logs has threads (about 40): two threads that allocate at once from one heap wait
// for each other's lock, and the file thread sharing the replay's heap made the check 0.1 s slower.
constexpr unsigned kHeaps = 64;
// What operator new promises, and the room before each block for the heap and the block's start.
constexpr std::size_t kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kHeader = 2 * sizeof(void*);

HANDLE CreateThreadHeap() {
    HANDLE heap = HeapCreate(0, 0, 0);
    ULONG lowFragmentation = 2;
    if (heap != nullptr)
        HeapSetInformation(heap, HeapCompatibilityInformation, &lowFragmentation, sizeof lowFragmentation);
    // Falls back to the process heap, which ThisThreadsHeap must therefore not destroy when it
    // loses the race for a slot.
    return heap != nullptr ? heap : GetProcessHeap();
}

// The heaps are made as threads first need them and live as long as the process: blocks outlive
// the threads that allocated them.
HANDLE ThisThreadsHeap() {
    static std::atomic<HANDLE> heaps[kHeaps];
    static std::atomic<unsigned> threads{0};
    thread_local HANDLE mine = nullptr;
    if (mine != nullptr) return mine;
    // Threads share heaps once there are more than kHeaps: the 1st and the 17th both get slot 0.
    // HeapCreate without flags keeps the heap's own lock, which this sharing needs.
    std::atomic<HANDLE>& slot = heaps[threads++ % kHeaps];
    HANDLE heap = slot.load();
    if (heap == nullptr) {
        HANDLE made = CreateThreadHeap();
        // On failure the exchange loads the winner's heap into `heap`.
        if (slot.compare_exchange_strong(heap, made))
            heap = made;
        else if (made != GetProcessHeap())
            HeapDestroy(made);  // another thread made this slot's heap first
    }
    return mine = heap;
}

void* Allocate(std::size_t size) noexcept {
    // Without this test a huge size would wrap round in the sum below and get a tiny block.
    if (size > SIZE_MAX - kHeader - kAlignment) return nullptr;
    HANDLE heap = ThisThreadsHeap();
    auto* raw = static_cast<char*>(HeapAlloc(heap, 0, size + kHeader + kAlignment));
    if (raw == nullptr) return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw) + kHeader;
    // Rounds up to the alignment: with 16 and 8-byte pointers, raw 0x1008 gives start 0x1018 and
    // block 0x1020, whose two header words begin at 0x1010, inside the allocation. The extra
    // kAlignment bytes asked for cover the shift.
    void** block = reinterpret_cast<void**>((start + kAlignment - 1) & ~(kAlignment - 1));
    block[-1] = heap;
    block[-2] = raw;
    return block;
}

void Free(void* pointer) noexcept {
    if (pointer == nullptr) return;
    void** block = static_cast<void**>(pointer);
    HeapFree(static_cast<HANDLE>(block[-1]), 0, block[-2]);
}

// Tries again after each call of the new-handler, which may have released memory; the loop ends
// with a block, with no handler left, or with what the handler throws.
void* AllocateOrThrow(std::size_t size) {
    for (;;) {
        if (void* block = Allocate(size == 0 ? 1 : size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size == 0 ? 1 : size); }
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Free(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Free(pointer); }
