// The slots of the host's log that the module has no business calling, each answering E_NOTIMPL:
// a fake host log derives from it and writes only GetQso, FindCallOnBand and its IUnknown.
#pragma once

#include "host/host_log.h"

class UnusedHostLogSlots : public IHostLog {
public:
    HRESULT STDMETHODCALLTYPE HostSlot3() override { return UnusedSlot("slot3"); }
    HRESULT STDMETHODCALLTYPE HostSlot4() override { return UnusedSlot("slot4"); }
    HRESULT STDMETHODCALLTYPE HostSlot5() override { return UnusedSlot("slot5"); }
    HRESULT STDMETHODCALLTYPE HostSlot7() override { return UnusedSlot("slot7"); }
    HRESULT STDMETHODCALLTYPE HostSlot8() override { return UnusedSlot("slot8"); }
    HRESULT STDMETHODCALLTYPE HostSlot9() override { return UnusedSlot("slot9"); }
    HRESULT STDMETHODCALLTYPE HostSlot10() override { return UnusedSlot("slot10"); }

protected:
    // What every unused slot answers; a fake that records its calls overrides it to note `slot`.
    virtual HRESULT UnusedSlot(const char* /*slot*/) { return E_NOTIMPL; }
};
