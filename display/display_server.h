// How the module reaches the multiplier display server: by ProgID through the COM runtime.
// The two calls sit behind this table so that tests can stand in a server of their own.
#pragma once

#include "platform/com.h"

struct DisplayServerCalls {
    HRESULT(WINAPI* clsidFromProgId)(LPCOLESTR progId, CLSID* clsid);
    HRESULT(WINAPI* createInstance)(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);
};

extern DisplayServerCalls displayServerCalls;

constexpr DWORD kDisplayServerContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;
