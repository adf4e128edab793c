// The host library KARVCORE. The DLL imports these by ordinal only (karvcore.def).
#pragma once

#include "host/host_log.h"
#include "host/score_display.h"
#include "platform/com.h"

extern "C" {
// Ordinal 32. *display receives the score display of `host` with one reference for the caller,
// or NULL; `host` may be NULL.
HRESULT WINAPI GetScoreDisplay(IHostLog* host, IScoreDisplay** display);
// Ordinal 43. Registers the module's class under the contest name that string `nameStringId` of
// `module`'s resources holds; the host library writes every registry entry.
HRESULT WINAPI RegisterContestModule(HINSTANCE module, const CLSID* clsid, std::int32_t nameStringId);
// Ordinal 45. Removes what RegisterContestModule wrote for `clsid`.
HRESULT WINAPI UnregisterContestModule(const CLSID* clsid);
}
