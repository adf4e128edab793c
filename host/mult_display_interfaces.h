// The multiplier display server's interfaces, in its method order, as far as a contest module
// calls them, and the source interface that a module implements for the server's window. The
// module ignores every result the server returns; results below are what the server promises.
#pragma once

#include "platform/com.h"

#include <cstdint>

struct IMultDisplaySource;

struct IMultDisplayWindow : IUnknown {
    // The window's title text; the window copies it.
    virtual HRESULT STDMETHODCALLTYPE SetTitle(const char* title) = 0;  // 3
    // How many items the window lists (signed 16-bit, in the low half).
    virtual HRESULT STDMETHODCALLTYPE SetItemCount(std::int32_t count) = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE Slot5(std::uint32_t value) = 0;        // 5
    // The source the window reads its items from; a window that keeps it adds its own reference.
    virtual HRESULT STDMETHODCALLTYPE SetSource(IMultDisplaySource* source) = 0;  // 6
    virtual HRESULT STDMETHODCALLTYPE Slot7() = 0;                                // 7, never called
    // Item `index` (0 to 999) changed: the window reads it again from its source.
    virtual HRESULT STDMETHODCALLTYPE UpdateItem(std::int32_t index) = 0;  // 8
};

struct IMultDisplayManager : IUnknown {
    // *window receives a window with one reference for the caller, or stays NULL.
    virtual HRESULT STDMETHODCALLTYPE CreateDisplay(std::uint32_t kind, std::uint32_t flags, const IID* iid,
                                                    IMultDisplayWindow** window) = 0;  // 3
    // Sent at the end of every ShowMultDisplay while the module holds a manager.
    virtual HRESULT STDMETHODCALLTYPE Slot4() = 0;  // 4
};

struct IMultDisplaySource : IUnknown {
    // S_OK for a worked item, S_FALSE for any other (also one past the table).
    virtual HRESULT STDMETHODCALLTYPE GetItemState(std::int32_t index, std::uint32_t unused) = 0;  // 3
    // Always writes *text: the item's call sign in the module's own memory, valid until the next
    // call into the module, or the empty text for an item it does not hold. S_OK.
    virtual HRESULT STDMETHODCALLTYPE GetItemText(std::int32_t index, const char** text) = 0;  // 4
    // Writes -1; E_NOTIMPL.
    virtual HRESULT STDMETHODCALLTYPE Slot5(std::uint32_t unused, std::int16_t* value) = 0;  // 5
    // Writes 0; E_NOTIMPL.
    virtual HRESULT STDMETHODCALLTYPE Slot6(std::uint32_t unused, std::int32_t* value) = 0;  // 6
};
