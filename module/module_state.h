// What keeps the DLL loaded: the contest objects alive and the server locks (the display sources
// alive are counted beside their class). The host calls on one thread, so these are plain
// integers.
#pragma once

#include "platform/com.h"

#include <cstdint>

extern std::int32_t liveObjectCount;
extern std::int32_t serverLockCount;
