// The four functions that the DLL exports. Registration is entirely the host library's business.
#include "module/exports.h"
#include "display/mult_display_source.h"
#include "host/guids.h"
#include "host/karvcore.h"
#include "module/class_factory.h"
#include "module/module_state.h"
#include "platform/module_instance.h"
#include "platform/object_allocation.h"
#include "resources/strings.h"

extern "C" HRESULT STDMETHODCALLTYPE DllRegisterServer() {
    // Relies on the handle that DllMain stored; the loader runs DllMain before a client can call
    // an export.
    RegisterContestModule(moduleInstance, &CLSID_TorvaneContest, IDS_CONTEST_NAME);
    return S_OK;
}

extern "C" HRESULT STDMETHODCALLTYPE DllUnregisterServer() {
    UnregisterContestModule(&CLSID_TorvaneContest);
    return S_OK;
}

extern "C" HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    *ppv = nullptr;
    const std::int32_t classIndex = ClassIndexOf(rclsid);
    if (classIndex == -1) return E_FAIL;
    // Checked before the allocation, so a refused interface leaves no factory to free.
    if (!SameGuid(riid, IID_IUnknown) && !SameGuid(riid, IID_IClassFactory)) return E_NOINTERFACE;
    auto* factory = NewObject<ContestClassFactory>(classIndex);
    if (factory == nullptr) return E_OUTOFMEMORY;
    // The factory is built with count 0. This reference belongs to the caller, whose last Release
    // deletes the factory.
    factory->AddRef();
    *ppv = static_cast<IClassFactory*>(factory);
    return S_OK;
}

extern "C" HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
    // The conditional binds last, after both ORs: a single nonzero count, say one display source,
    // is enough for S_FALSE.
    return liveObjectCount != 0 || serverLockCount != 0 || liveSourceCount != 0 ? S_FALSE : S_OK;
}
