// The registry entries that make a contest module known: its in-process server class under
// HKEY_CLASSES_ROOT (Wine and COM read classes only there) and its line in Karvel's list of
// installed contests. One table of keys serves both writing and removal, so removal takes away
// exactly what was written.
#pragma once

#include "platform/com.h"

// clsidText in registry form, "{XXXXXXXX-...}". S_OK, or the first registry error as an HRESULT;
// after an error nothing of this contest is left behind.
HRESULT WriteContestRegistration(const char* clsidText, const char* displayName, const char* modulePath);

// S_OK, or the first registry error as an HRESULT (a key that is not there is one).
HRESULT RemoveContestRegistration(const char* clsidText);
