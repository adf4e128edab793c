// What the whole stand-in display server shares: its instance handle, and the counts that
// decide whether it may be unloaded.
#pragma once

#include "platform/com.h"

extern HINSTANCE serverInstance;
extern long liveObjects;  // managers and windows not yet destroyed
extern long serverLocks;  // IClassFactory::LockServer

extern const CLSID CLSID_MultDisplayStandIn;
