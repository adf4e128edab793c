// The stand-in server's manager object: it makes display windows and raises the last one.
#pragma once

#include "host/guids.h"
#include "host/mult_display_interfaces.h"
#include "platform/com_object.h"

class DisplayWindow;

class DisplayManager final : public SingleInterfaceObject<IMultDisplayManager, IID_IMultDisplayManager> {
public:
    DisplayManager();  // count 0: the creator takes the first reference

    // For IID_IMultDisplayWindow, a new window object, referenced for the caller.
    HRESULT STDMETHODCALLTYPE CreateDisplay(std::uint32_t kind, std::uint32_t flags, const IID* iid,
                                            IMultDisplayWindow** window) override;
    // Shows and raises the window made last.
    HRESULT STDMETHODCALLTYPE Slot4() override;

private:
    ~DisplayManager() override;

    DisplayWindow* shown = nullptr;  // one reference held
};
