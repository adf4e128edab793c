// The registry entries that make a contest module known: its in-process server class under
// HKEY_CLASSES_ROOT (Wine and COM read classes only there) and its line in Karvel's list of
// installed contests.
#pragma once

#include "platform/com.h"

// clsidText in registry form, "{XXXXXXXX-...}". S_OK, or the first registry error as an HRESULT;
// after an error nothing of this contest is left behind.
HRESULT WriteContestRegistration(const char* clsidText, const char* displayName, const char* modulePath);

// S_OK, or the first registry error as an HRESULT (a key that is not there is one).
HRESULT RemoveContestRegistration(const char* clsidText);
