// The data source that the module hands to the multiplier display window: item i is key i of
// the multiplier table, worked while its QSO count is not 0.
#pragma once

#include "host/guids.h"
#include "host/mult_display_interfaces.h"
#include "platform/com_object.h"

#include <cstdint>

class ContestModule;

// Display sources alive. One can outlive its contest object while the display server holds it;
// its code is ours, so the DLL stays loaded until the server lets it go.
extern std::int32_t liveSourceCount;

// IUnknown and IMultDisplaySource give the object itself, with a reference added.
class DisplaySourceBase : public SingleInterfaceObject<IMultDisplaySource, IID_IMultDisplaySource> {
public:
    HRESULT STDMETHODCALLTYPE Slot5(std::uint32_t, std::int16_t* value) override;
    HRESULT STDMETHODCALLTYPE Slot6(std::uint32_t, std::int32_t* value) override;

protected:
    DisplaySourceBase() : SingleInterfaceObject(1) {}  // the ContestModule's reference
};

class MultDisplaySource final : public DisplaySourceBase {
public:
    // Adds a reference to `window` and introduces itself to it.
    MultDisplaySource(ContestModule* owner, std::uint32_t value, IMultDisplayWindow* window);

    HRESULT STDMETHODCALLTYPE GetItemState(std::int32_t index, std::uint32_t unused) override;
    HRESULT STDMETHODCALLTYPE GetItemText(std::int32_t index, const char** text) override;

    // After a key's count passed between 0 and 1: grows the window's count first if the table
    // grew past it, then updates the item.
    void NotifyItemChanged(std::int32_t index);
    // Drops and releases the window. Also forgets the owner, which is being destroyed, so a
    // window that still holds the source reads empty items instead of freed memory.
    void DetachWindow();

    IMultDisplayWindow* window = nullptr;  // one reference held
    ContestModule* owner;                  // no reference held
    std::int32_t knownCount;

private:
    ~MultDisplaySource() override;
    bool HoldsItem(std::int16_t index) const;
};
