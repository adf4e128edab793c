/*
 * Two COM calls that clear their output and fail with REGDB_E_CLASSNOTREG.
 */
#include "com_runtime.h"

HRESULT WINAPI CLSIDFromProgID(LPCOLESTR, CLSID* clsid) {
    *clsid = CLSID{};
    return REGDB_E_CLASSNOTREG;
}

HRESULT WINAPI CoCreateInstance(REFCLSID, IUnknown*, DWORD, REFIID, void** ppv) {
    *ppv = nullptr;
    return REGDB_E_CLASSNOTREG;
}
