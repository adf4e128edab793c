#include "tools/check-logs/cpu_placement.h"

#include "platform/com.h"
#include "tools/check-logs/cpu_list.h"

namespace {

DWORD_PTR computeCpus = 0;  // the process's CPUs but the file work's; 0: no such choice was made

DWORD_PTR HighestCpu(DWORD_PTR cpus) {
    DWORD_PTR highest = 0;
    for (DWORD_PTR cpu = 1; cpu != 0 && cpu <= cpus; cpu <<= 1)
        if (cpus & cpu) highest = cpu;
    return highest;
}

unsigned CountOf(DWORD_PTR cpus) {
    unsigned count = 0;
    for (; cpus != 0; cpus &= cpus - 1) ++count;
    return count;
}

}  // namespace

void TakeTheCpusTheCallerAllows() {
    char list[256];
    const DWORD length = GetEnvironmentVariableA(kAllowedCpusVariable, list, sizeof list);
    if (length == 0 || length >= sizeof list) return;
    DWORD_PTR allowed = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system)) return;
    const DWORD_PTR named = static_cast<DWORD_PTR>(CpuListMask(list)) & system;
    if (named != 0) SetProcessAffinityMask(GetCurrentProcess(), named);
}

void KeepThisThreadOnStartCpus() {
    DWORD_PTR allowed = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system)) return;
    // The process's own mask is the limit: a thread's mask is set within it, never widened.
    const DWORD_PTR fileCpu = HighestCpu(allowed);
    if (fileCpu == allowed) return;
    if (SetThreadAffinityMask(GetCurrentThread(), fileCpu) != 0) computeCpus = allowed & ~fileCpu;
}

void KeepThisThreadOffFileCpus() {
    if (computeCpus != 0) SetThreadAffinityMask(GetCurrentThread(), computeCpus);
}

std::string CpuPlacementText() {
    DWORD_PTR allowed = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system)) return "not known";
    const auto list = [](DWORD_PTR cpus) { return CpuListText(static_cast<std::uint32_t>(cpus)); };
    if (computeCpus == 0)
        return (CountOf(allowed) == 1 ? "every thread on CPU " : "every thread on CPUs ") + list(allowed);
    return "file work on CPU " + list(allowed & ~computeCpus) + ", the rest on " + list(computeCpus);
}
