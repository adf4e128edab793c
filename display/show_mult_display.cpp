// Opens the multiplier display on demand: the server's manager, one window, and the source that
// feeds it. Whatever the server answers is ignored; a failed step is tried again next time.
#include "contest/contest_module.h"
#include "display/display_server.h"
#include "display/mult_display_source.h"
#include "host/guids.h"
#include "platform/object_allocation.h"

DisplayServerCalls displayServerCalls = {CLSIDFromProgID, CoCreateInstance};

namespace {
const OLECHAR kDisplayProgId[] = OLESTR("karvel.multdisp");
}

HRESULT STDMETHODCALLTYPE ContestModule::ShowMultDisplay(std::uint32_t) {
    if (displayManager == nullptr) {
        CLSID serverClass{};
        void* manager = nullptr;
        if (SUCCEEDED(displayServerCalls.clsidFromProgId(kDisplayProgId, &serverClass)) &&
            SUCCEEDED(displayServerCalls.createInstance(serverClass, nullptr, kDisplayServerContext,
                                                        IID_IMultDisplayManager, &manager)) &&
            manager != nullptr) {
            displayManager = static_cast<IMultDisplayManager*>(manager);
            displayManager->CreateDisplay(1, 0, &IID_IMultDisplayWindow, &displayWindow);
        }
    }

    if (displayWindow != nullptr && displaySource == nullptr) {
        displayWindow->SetTitle("Callsigns");
        displaySource = NewObject<MultDisplaySource>(this, 1u, displayWindow);
    }

    if (displayManager != nullptr) displayManager->Slot4();
    return S_OK;
}
