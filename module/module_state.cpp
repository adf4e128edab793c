/*
 * Defines the two counters, both zero at load, that DllCanUnloadNow tests.
 */
#include "module/module_state.h"

std::int32_t liveObjectCount = 0;
std::int32_t serverLockCount = 0;
