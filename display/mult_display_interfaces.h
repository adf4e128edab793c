// The multiplier display server's interfaces, in its method order, as far as the module calls
// them, and the source interface that the module implements for the server's window.
#pragma once

#include "platform/com.h"

#include <cstdint>

struct IMultDisplaySource;

struct IMultDisplayWindow : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetTitle(const char* title) = 0;                  // 3
    virtual HRESULT STDMETHODCALLTYPE SetItemCount(std::int32_t count) = 0;             // 4, 16-bit count
    virtual HRESULT STDMETHODCALLTYPE Slot5(std::uint32_t value) = 0;                   // 5
    virtual HRESULT STDMETHODCALLTYPE SetSource(IMultDisplaySource* source) = 0;        // 6
    virtual HRESULT STDMETHODCALLTYPE Slot7() = 0;                                      // 7, never called
    virtual HRESULT STDMETHODCALLTYPE UpdateItem(std::int32_t index) = 0;               // 8
};

struct IMultDisplayManager : IUnknown {
    // Position 3. *window receives a referenced window, or stays NULL.
    virtual HRESULT STDMETHODCALLTYPE CreateDisplay(std::uint32_t kind, std::uint32_t flags, const IID* iid,
                                                    IMultDisplayWindow** window) = 0;
    // Position 4, sent at the end of every ShowMultDisplay.
    virtual HRESULT STDMETHODCALLTYPE Slot4() = 0;
};

struct IMultDisplaySource : IUnknown {
    // Position 3. S_OK for a worked item, S_FALSE otherwise.
    virtual HRESULT STDMETHODCALLTYPE GetItemState(std::int32_t index, std::uint32_t unused) = 0;
    // Position 4. *text points at the item's call sign in the module's own memory.
    virtual HRESULT STDMETHODCALLTYPE GetItemText(std::int32_t index, const char** text) = 0;
    virtual HRESULT STDMETHODCALLTYPE Slot5(std::uint32_t unused, std::int16_t* value) = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE Slot6(std::uint32_t unused, std::int32_t* value) = 0;  // 6
};
