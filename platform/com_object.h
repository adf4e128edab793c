// The base of every COM object of ours that counts its own references: AddRef and Release over
// one signed 32-bit count, deletion through the virtual destructor at 0, and the common end of
// QueryInterface. Such an object deletes itself, so its destructor is not for callers.
#pragma once

#include "platform/com.h"

#include <cstdint>

template <class Interface>
class ComObject : public Interface {
public:
    // Adds a reference; returns the new count.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++referenceCount); }
    // Drops a reference; at 0 deletes the object and returns 0, else returns the new count.
    ULONG STDMETHODCALLTYPE Release() override {
        const std::int32_t count = --referenceCount;
        if (count == 0) {
            delete this;
            return 0;
        }
        return static_cast<ULONG>(count);
    }

    std::int32_t referenceCount;

protected:
    explicit ComObject(std::int32_t initialCount) : referenceCount(initialCount) {}
    // Follows the interface's last position in the object's table; the host never calls it.
    virtual ~ComObject() = default;

    // How every QueryInterface ends: the output cleared first, then `answer` (NULL: none) with a
    // reference added through its own table, so that an outer unknown counts on itself.
    static HRESULT Answer(IUnknown* answer, void** ppv) {
        *ppv = nullptr;
        if (answer == nullptr) return E_NOINTERFACE;
        answer->AddRef();
        *ppv = answer;
        return S_OK;
    }
};

// A ComObject that answers IUnknown and its one interface with itself, and nothing else.
template <class Interface, const IID& kInterfaceId>
class SingleInterfaceObject : public ComObject<Interface> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        const bool ours = SameGuid(riid, IID_IUnknown) || SameGuid(riid, kInterfaceId);
        return ComObject<Interface>::Answer(ours ? static_cast<Interface*>(this) : nullptr, ppv);
    }

protected:
    using ComObject<Interface>::ComObject;
};
