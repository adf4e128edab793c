// The instance handle that our dialog and string resources load from: the DLL's own, kept by its
// entry point. In a program that links the module's code, its strings are loaded from the program.
#pragma once

#include "platform/com.h"

inline HINSTANCE moduleInstance = nullptr;
