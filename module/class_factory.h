// The class object for CLSID_TorvaneContest. Factories live by their own count and do not keep
// the DLL loaded; LockServer does.
#pragma once

#include "contest/contest_module_base.h"
#include "platform/com_object.h"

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

// IUnknown and IClassFactory give the factory itself, with a reference added.
class ContestClassFactory final : public SingleInterfaceObject<IClassFactory, IID_IClassFactory> {
public:
    // Count 0: the creator takes the first reference.
    explicit ContestClassFactory(std::int32_t classIndex) : SingleInterfaceObject(0), classIndex(classIndex) {}

    // A new contest object answering `riid`, counted as live; no aggregation.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    // Counts locks that keep the DLL loaded.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

    const std::int32_t classIndex;

private:
    ~ContestClassFactory() override = default;
};
