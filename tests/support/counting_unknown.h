// IUnknown for an object the test owns: it answers no interface and counts its references from 1,
// the test's own, never deleting itself, so a test can see whether the code under test took or
// dropped one. A fake derives from it with the interface it plays; an outer unknown is one as it is.
#pragma once

#include "platform/com.h"

template <class Interface = IUnknown>
class CountingUnknown : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Adds a reference; returns the new count.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Drops a reference, deleting nothing; returns the new count.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    ULONG references = 1;  // the test's own
};
