// IPersistStorage with a default answer for every position, counting on its owner, and the two
// routines that move a run of 16-bit words, low byte first, through one stream of a storage.
#pragma once

#include "platform/com.h"

#include <cstdint>

class ContestModule;

class PersistStorageBase : public IPersistStorage {
public:
    PersistStorageBase(ContestModule* owner, REFCLSID classId) : owner(owner), classId(classId) {}

    // IPersistStorage gives this object; everything else is the owner's interface map.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    // Both count on the owner; Release may destroy the owner and this object with it.
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    // Always S_OK: the object has changes to save.
    HRESULT STDMETHODCALLTYPE IsDirty() override;
    HRESULT STDMETHODCALLTYPE InitNew(IStorage*) override;
    HRESULT STDMETHODCALLTYPE Load(IStorage*) override;
    HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL sameAsLoad) override;
    HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage*) override;
    HRESULT STDMETHODCALLTYPE HandsOffStorage() override;

    virtual ~PersistStorageBase() = default;
    // What follows the words in the stream.
    virtual HRESULT LoadFields(IStream* stream);
    virtual HRESULT SaveFields(IStream* stream);

    // Replaces the stream, writes the words and the fields, then sets the class and commits.
    // Returns the first failure among creating the stream, the writes and the commit.
    HRESULT WriteStream(IStorage* storage, LPCOLESTR streamName, const std::int16_t* words, std::int32_t count);
    // Reads words until the stream runs short, then the fields. Returns the open's error when
    // there is no stream, else the first failing read, else the fields' result.
    HRESULT ReadStream(IStorage* storage, LPCOLESTR streamName, std::int16_t* words, std::int32_t count);

    ContestModule* const owner;  // no reference held
    const CLSID classId;
};
