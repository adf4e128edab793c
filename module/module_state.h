// The three module-wide values: the instance handle for our own resources, the objects alive
// and the server locks. The host calls on one thread, so these are plain integers.
#pragma once

#include "platform/com.h"

#include <cstdint>

extern HINSTANCE moduleInstance;
extern std::int32_t liveObjectCount;
extern std::int32_t serverLockCount;
