// The contest's IPersistStorage: one stream "Torvane" of 39 bytes, the nine layout words, the
// operator's name (16 bytes) and member number (5 bytes).
#pragma once

#include "station/persist_storage_base.h"

class ContestPersistence final : public PersistStorageBase {
public:
    using PersistStorageBase::PersistStorageBase;

    // The stream is outside input: both texts end inside their fields afterwards, and a layout
    // that would put a field outside the exchange keeps the layout from before.
    HRESULT STDMETHODCALLTYPE Load(IStorage* storage) override;
    HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL sameAsLoad) override;
    HRESULT LoadFields(IStream* stream) override;
    HRESULT SaveFields(IStream* stream) override;
};

extern const OLECHAR kStreamName[];
