// The COM runtime calls that the portable code makes, for the native build. There is no class
// registry here, so every class is unregistered; tests replace these through display/ seams.
#pragma once

#include "unknown.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;

HRESULT WINAPI CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
HRESULT WINAPI CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);
