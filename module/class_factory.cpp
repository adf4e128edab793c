#include "module/class_factory.h"

#include "contest/contest_module.h"
#include "host/guids.h"
#include "module/module_state.h"
#include "platform/object_allocation.h"
#include "station/contest_persistence.h"

std::int32_t ClassIndexOf(REFCLSID clsid) { return SameGuid(clsid, CLSID_TorvaneContest) ? kContestClassIndex : -1; }

ContestModule* CreateContestObject(std::int32_t classIndex, IUnknown* outer, DestroyCallback onDestroyed) {
    if (classIndex != kContestClassIndex) return nullptr;
    ContestModule* object = NewObject<ContestModule>(outer);
    if (object == nullptr) return nullptr;
    object->persistence = NewObject<ContestPersistence>(object, CLSID_TorvaneContest);
    if (object->persistence == nullptr) {
        // No callback set yet and nothing held: the object goes with nothing released or counted.
        object->AddRef();
        object->Release();
        return nullptr;
    }
    object->destroyCallback = onDestroyed;
    return object;
}

void ContestObjectDestroyed() { --liveObjectCount; }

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
