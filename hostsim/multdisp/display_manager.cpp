/*
 * Makes display windows on request and remembers the latest, so that Slot4 can bring it to the
 * front. A new window has two holders, the caller and the manager. Making another window or
 * destroying the manager gives up only the manager's share, so a window still held by a client
 * lives on.
 */
#include "hostsim/multdisp/display_manager.h"

#include "hostsim/call_log.h"
#include "hostsim/multdisp/display_window.h"
#include "hostsim/multdisp/server_state.h"

DisplayManager::DisplayManager() : SingleInterfaceObject(0) { ++liveObjects; }

DisplayManager::~DisplayManager() {
    if (shown != nullptr) shown->Release();
    RecordCallTo("MULTDISP_CALL_LOG", "manager destroyed");
    --liveObjects;
}

HRESULT STDMETHODCALLTYPE DisplayManager::CreateDisplay(std::uint32_t kind, std::uint32_t flags, const IID* iid,
                                                        IMultDisplayWindow** window) {
    const bool wantsWindow = iid != nullptr && SameGuid(*iid, IID_IMultDisplayWindow);
    RecordCallTo("MULTDISP_CALL_LOG", "CreateDisplay(%lu,%lu,%s)", static_cast<unsigned long>(kind),
                 static_cast<unsigned long>(flags), wantsWindow ? "IID_IMultDisplayWindow" : "other IID");
    if (window == nullptr) return E_POINTER;
    *window = nullptr;
    // *window is already NULL when this or a later failure returns.
    if (!wantsWindow) return E_NOINTERFACE;
    DisplayWindow* const created = DisplayWindow::Create();
    if (created == nullptr) return E_OUTOFMEMORY;
    // Create's single reference is passed on to the caller, so the manager needs this second one
    // for shown.
    created->AddRef();
    if (shown != nullptr) shown->Release();
    shown = created;
    *window = created;  // the reference it was made with goes to the caller
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DisplayManager::Slot4() {
    RecordCallTo("MULTDISP_CALL_LOG", "Slot4");
    if (shown != nullptr) shown->Raise();
    return S_OK;
}
