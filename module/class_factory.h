// The class object for CLSID_TorvaneContest. Factories live by their own count and do not keep
// the DLL loaded; LockServer does.
#pragma once

#include "contest/contest_module_base.h"
#include "platform/com.h"

#include <cstdint>

class ContestModule;

constexpr std::int32_t kContestClassIndex = 1;

// 1 for CLSID_TorvaneContest, -1 for every other identifier.
std::int32_t ClassIndexOf(REFCLSID clsid);

// A complete ContestModule with its persistence object and destroy callback, count 0; or NULL,
// with nothing left behind and no callback run.
ContestModule* CreateContestObject(std::int32_t classIndex, IUnknown* outer, DestroyCallback onDestroyed);

// The destroy callback of every object made by CreateInstance.
void ContestObjectDestroyed();

class ContestClassFactory final : public IClassFactory {
public:
    explicit ContestClassFactory(std::int32_t classIndex) : classIndex(classIndex) {}
    virtual ~ContestClassFactory() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

    std::int32_t referenceCount = 0;
    const std::int32_t classIndex;
};

extern "C" {
HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
HRESULT STDMETHODCALLTYPE DllCanUnloadNow();
HRESULT STDMETHODCALLTYPE DllRegisterServer();
HRESULT STDMETHODCALLTYPE DllUnregisterServer();
}
