// The COM and Win32 vocabulary that the portable code is written in.
// The Windows build takes it from the system headers; the native build from our own
// declarations under platform/native, written from the interfaces' public documentation.
#pragma once

#ifdef _WIN32
#include <objbase.h>
#include <windows.h>
#else
#include "native/com_runtime.h"
#include "native/storage.h"
#include "native/unknown.h"
#include "native/user.h"
#include "native/win_types.h"
#endif

#include <cstring>

// Identifiers are compared over all 16 bytes.
inline bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
