#include "module/module_state.h"

#include "module/object_allocation.h"

HINSTANCE moduleInstance = nullptr;
std::int32_t liveObjectCount = 0;
std::int32_t serverLockCount = 0;
std::int32_t liveSourceCount = 0;
AllocationSeam allocationSeam;
