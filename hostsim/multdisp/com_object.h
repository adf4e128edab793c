// IUnknown for the stand-in server's objects: one interface besides IUnknown, a plain count,
// and deletion through the virtual destructor at 0.
#pragma once

#include "platform/com.h"

template <class Interface, const IID& kInterfaceId>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (SameGuid(riid, IID_IUnknown) || SameGuid(riid, kInterfaceId)) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override {
        const long count = --references;
        if (count == 0) delete this;
        return static_cast<ULONG>(count);
    }

protected:
    explicit ComObject(long initialReferences) : references(initialReferences) {}
    virtual ~ComObject() = default;

private:
    long references;
};
