// The stack protector's canary and failure path for the DLL, in place of GCC's libssp: its
// canary comes from CryptGenRandom and would make torvane.dll import ADVAPI32. The canary is
// set once per load, before any protected function of ours runs, from values that differ from
// one process and one load to the next.
#include <windows.h>

#include <cstdint>

extern "C" {
void* __stack_chk_guard = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x2F8A9D5Bu));

// An overwritten canary or a fortified call that would overrun: the stack can no longer be
// trusted, so the process ends at once, as the system's own check would end it.
[[noreturn]] void __stack_chk_fail() {
    TerminateProcess(GetCurrentProcess(), 0xC0000409u);  // STATUS_STACK_BUFFER_OVERRUN
    __builtin_trap();
}

[[noreturn]] void __chk_fail() { __stack_chk_fail(); }
}

namespace {
// Runs first among the DLL's constructors, so no frame that checks the canary is open yet.
__attribute__((constructor(101), no_stack_protector)) void SeedStackGuard() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    std::uintptr_t seed = static_cast<std::uintptr_t>(counter.LowPart) ^ static_cast<std::uintptr_t>(counter.HighPart);
    seed ^= static_cast<std::uintptr_t>(GetCurrentProcessId()) << 16 ^ GetCurrentThreadId() ^ GetTickCount();
    seed ^= reinterpret_cast<std::uintptr_t>(&counter);  // where the stack lies differs per process
    __stack_chk_guard = reinterpret_cast<void*>(seed);
}
}  // namespace
