// One multiplier display: a real top-level window listing the items that its source gives,
// a worked call sign as it is and one without QSOs in brackets. It reads every item back
// through the source, so the window shows what the source answers, not a copy of its own.
#pragma once

#include "host/guids.h"
#include "host/mult_display_interfaces.h"
#include "platform/com_object.h"

// Released to 0, it releases the source, destroys the window and is deleted.
class DisplayWindow final : public SingleInterfaceObject<IMultDisplayWindow, IID_IMultDisplayWindow> {
public:
    // A window object with one reference, its window made but hidden; NULL when that fails.
    static DisplayWindow* Create();

    HRESULT STDMETHODCALLTYPE SetTitle(const char* title) override;
    HRESULT STDMETHODCALLTYPE SetItemCount(std::int32_t count) override;
    HRESULT STDMETHODCALLTYPE Slot5(std::uint32_t value) override;
    // Keeps the source with a reference of its own, and lists its items.
    HRESULT STDMETHODCALLTYPE SetSource(IMultDisplaySource* source) override;
    HRESULT STDMETHODCALLTYPE Slot7() override;
    HRESULT STDMETHODCALLTYPE UpdateItem(std::int32_t index) override;

    // A DLL's window classes outlive it: the server takes its own away when it is unloaded.
    static void UnregisterWindowClass();

    // Shows the window and brings it to the front.
    void Raise();

private:
    DisplayWindow();
    ~DisplayWindow() override;
    // The listed line of item `index`: its text, in brackets when not worked.
    void ListItem(int index, bool replace);
    void ListAllItems();

    HWND frame = nullptr;
    HWND list = nullptr;
    IMultDisplaySource* source = nullptr;  // one reference held
    int itemCount = 0;
};
