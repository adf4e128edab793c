// Calls a method through slot N of an interface pointer's table, the way the host does, so a
// test pins the host's method order independently of our C++ declarations.
#pragma once

#include "platform/com.h"

template <class Result, class... Args>
Result CallSlot(void* interfacePointer, int slot, Args... args) {
    using Method = Result(STDMETHODCALLTYPE*)(void*, Args...);
    Method* table = *static_cast<Method**>(interfacePointer);
    return table[slot](interfacePointer, args...);
}
