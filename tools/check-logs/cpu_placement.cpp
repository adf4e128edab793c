#include "tools/check-logs/cpu_placement.h"

#include "platform/com.h"

namespace {

DWORD_PTR computeCpus = 0;  // every CPU but those of the file work; 0: no such choice was made

}  // namespace

void KeepThisThreadOnStartCpus() {
    DWORD_PTR started = 0, every = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &started, &every) || started == every) return;
    // The process's mask first, which resets its threads' masks; then this thread's own.
    if (SetProcessAffinityMask(GetCurrentProcess(), every) && SetThreadAffinityMask(GetCurrentThread(), started))
        computeCpus = every & ~started;
}

void KeepThisThreadOffFileCpus() {
    if (computeCpus != 0) SetThreadAffinityMask(GetCurrentThread(), computeCpus);
}
