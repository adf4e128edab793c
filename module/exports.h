// The four functions the DLL exports by name (module/torvane.def).
#pragma once

#include "platform/com.h"

extern "C" {
// A referenced class factory for CLSID_TorvaneContest (IUnknown or IClassFactory); *ppv is NULL
// on failure: E_FAIL for another class, E_NOINTERFACE, E_OUTOFMEMORY.
HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
// S_OK when no contest object, server lock or display source is alive, else S_FALSE.
HRESULT STDMETHODCALLTYPE DllCanUnloadNow();
// Hand the registration to the host library; always S_OK.
HRESULT STDMETHODCALLTYPE DllRegisterServer();
HRESULT STDMETHODCALLTYPE DllUnregisterServer();
}
