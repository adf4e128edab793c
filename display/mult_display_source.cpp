/*
 * Feeds the display window from the module's multiplier table by announcing changes and letting
 * the window ask back. The module reports a changed key, the source passes on the item count and
 * index, and the window reads state and text straight from the owner's table. Detaching cuts both
 * links.
 */
#include "display/mult_display_source.h"

#include "contest/contest_module.h"
#include "contest/contest_parts.h"
#include "host/guids.h"

std::int32_t liveSourceCount = 0;

namespace {
const char kEmptyItemText[] = "";
}

HRESULT STDMETHODCALLTYPE DisplaySourceBase::Slot5(std::uint32_t, std::int16_t* value) {
    *value = -1;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DisplaySourceBase::Slot6(std::uint32_t, std::int32_t* value) {
    *value = 0;
    return E_NOTIMPL;
}

MultDisplaySource::MultDisplaySource(ContestModule* owner, std::uint32_t value, IMultDisplayWindow* window)
    : owner(owner), knownCount(owner->multTable.keyCount) {
    ++liveSourceCount;
    window->AddRef();
    this->window = window;
    window->SetItemCount(knownCount);
    window->Slot5(value);
    // Comes last, since the window may call back at once and needs the owner and count in place.
    window->SetSource(this);
}

MultDisplaySource::~MultDisplaySource() {
    if (window != nullptr) window->Release();
    --liveSourceCount;
}

bool MultDisplaySource::HoldsItem(std::int16_t index) const {
    return owner != nullptr && index >= 0 && index < owner->multTable.keyCount;
}

HRESULT STDMETHODCALLTYPE MultDisplaySource::GetItemState(std::int32_t index, std::uint32_t) {
    // Only the low 16 bits select: 65541 reads as item 5, while 40000 turns negative and is
    // refused.
    const auto item = static_cast<std::int16_t>(index);
    return HoldsItem(item) && owner->multTable.qsoCounts[item] != 0 ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE MultDisplaySource::GetItemText(std::int32_t index, const char** text) {
    const auto item = static_cast<std::int16_t>(index);
    *text = HoldsItem(item) ? owner->multTable.keys[item] : kEmptyItemText;
    return S_OK;
}

void MultDisplaySource::NotifyItemChanged(std::int32_t index) {
    if (window == nullptr) return;
    // The announced count only grows: if it is 5 and the table was reset and refilled to 2,
    // nothing is sent, and items 2 to 4 read as empty.
    if (knownCount < owner->multTable.keyCount) {
        knownCount = owner->multTable.keyCount;
        window->SetItemCount(knownCount);
    }
    window->UpdateItem(index);
}

void MultDisplaySource::DetachWindow() {
    owner = nullptr;
    if (window != nullptr) {
        IMultDisplayWindow* const held = window;
        // Cleared before Release, so a call back during it finds no window and the destructor
        // cannot release it again.
        window = nullptr;
        held->Release();
    }
}

void NotifyDisplaySource(MultDisplaySource* source, std::int32_t index) { source->NotifyItemChanged(index); }

void DetachDisplaySource(MultDisplaySource* source) {
    source->DetachWindow();
    source->Release();
}
