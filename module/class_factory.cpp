#include "module/class_factory.h"

#include "contest/contest_module.h"
#include "host/guids.h"
#include "module/module_state.h"
#include "module/object_allocation.h"
#include "station/contest_persistence.h"

std::int32_t ClassIndexOf(REFCLSID clsid) { return SameGuid(clsid, CLSID_TorvaneContest) ? kContestClassIndex : -1; }

ContestModule* CreateContestObject(std::int32_t classIndex, IUnknown* outer, DestroyCallback onDestroyed) {
    if (classIndex != kContestClassIndex) return nullptr;
    ContestModule* object = NewObject<ContestModule>(outer);
    if (object == nullptr) return nullptr;
    object->persistence = NewObject<ContestPersistence>(object, CLSID_TorvaneContest);
    if (object->persistence == nullptr) {
        delete object;  // no callback set yet, nothing held: nothing is released or counted
        return nullptr;
    }
    object->destroyCallback = onDestroyed;
    return object;
}

void ContestObjectDestroyed() { --liveObjectCount; }

HRESULT STDMETHODCALLTYPE ContestClassFactory::QueryInterface(REFIID riid, void** ppv) {
    *ppv = nullptr;
    if (!SameGuid(riid, IID_IUnknown) && !SameGuid(riid, IID_IClassFactory)) return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE ContestClassFactory::AddRef() { return static_cast<ULONG>(++referenceCount); }

ULONG STDMETHODCALLTYPE ContestClassFactory::Release() {
    const std::int32_t count = --referenceCount;
    if (count == 0) {
        delete this;
        return 0;
    }
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE ContestClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv) {
    *ppv = nullptr;
    // No aggregation: an aggregating object would need an inner unknown that this class lacks.
    if (outer != nullptr) return SameGuid(riid, IID_IUnknown) ? CLASS_E_NOAGGREGATION : E_NOINTERFACE;

    ContestModule* object = CreateContestObject(classIndex, nullptr, ContestObjectDestroyed);
    if (object == nullptr) return E_OUTOFMEMORY;
    object->AddRef();
    ++liveObjectCount;
    const HRESULT result = object->QueryInterface(riid, ppv);
    object->Release();  // destroys the object when the query handed out nothing
    return result;
}

HRESULT STDMETHODCALLTYPE ContestClassFactory::LockServer(BOOL lock) {
    if (lock != 0)
        ++serverLockCount;
    else
        --serverLockCount;
    return S_OK;
}
