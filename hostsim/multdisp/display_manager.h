// The stand-in server's manager object: it makes display windows and raises the last one.
#pragma once

#include "display/mult_display_interfaces.h"

class DisplayWindow;

class DisplayManager final : public IMultDisplayManager {
public:
    DisplayManager();  // count 0: the creator takes the first reference

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // For IID_IMultDisplayWindow, a new window object, referenced for the caller.
    HRESULT STDMETHODCALLTYPE CreateDisplay(std::uint32_t kind, std::uint32_t flags, const IID* iid,
                                            IMultDisplayWindow** window) override;
    // Shows and raises the window made last.
    HRESULT STDMETHODCALLTYPE Slot4() override;

private:
    ~DisplayManager();

    long references = 0;
    DisplayWindow* shown = nullptr;  // one reference held
};
