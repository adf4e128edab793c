// The host library KARVCORE. The DLL imports these by ordinal only (karvcore.def).
#pragma once

#include "host/host_log.h"
#include "host/score_display.h"
#include "platform/com.h"

extern "C" {
// Ordinal 32. *display receives a referenced pointer, or NULL.
HRESULT WINAPI GetScoreDisplay(IHostLog* host, IScoreDisplay** display);
// Ordinal 43. Registers the module's class under the contest name string `nameStringId`.
HRESULT WINAPI RegisterContestModule(HINSTANCE module, const CLSID* clsid, std::int32_t nameStringId);
// Ordinal 45.
HRESULT WINAPI UnregisterContestModule(const CLSID* clsid);
}
