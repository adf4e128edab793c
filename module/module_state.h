// The module-wide values: the instance handle for our own resources, the contest objects alive,
// the server locks, and the display sources alive. The host calls on one thread, so these are
// plain integers.
#pragma once

#include "platform/com.h"

#include <cstdint>

extern HINSTANCE moduleInstance;
extern std::int32_t liveObjectCount;
extern std::int32_t serverLockCount;
// A display source can outlive its contest object while the display server holds it; its code is
// ours, so the DLL must stay loaded until the server lets it go.
extern std::int32_t liveSourceCount;
