#include "tools/check-logs/cpu_placement.h"

#include "platform/com.h"

void KeepThisThreadOnStartCpus() {
    DWORD_PTR started = 0, every = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &started, &every) || started == every) return;
    // The process's mask first, which resets its threads' masks; then this thread's own.
    if (SetProcessAffinityMask(GetCurrentProcess(), every)) SetThreadAffinityMask(GetCurrentThread(), started);
}
