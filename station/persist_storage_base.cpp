/*
 * Moves a run of 16-bit words, followed by whatever LoadFields and SaveFields add, through one
 * named stream of a storage, and answers most of IPersistStorage with a plain S_OK. Load here
 * reads nothing and Save only sets the class, so a derived class has to call ReadStream and
 * WriteStream from its own overrides. Identity and lifetime are the owner's: reference counts and
 * requests for other interfaces go to it.
 */
#include "station/persist_storage_base.h"

#include "contest/contest_module.h"

namespace {
// STGM_CREATE lets CreateStream replace a stream of the same name instead of failing. Structured
// storage wants exclusive sharing for streams.
constexpr DWORD kWriteMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kReadMode = STGM_SHARE_EXCLUSIVE | STGM_READ;

// A failure already noted is never replaced by a later result.
void KeepFirstFailure(HRESULT& kept, HRESULT result) {
    // Success codes are dropped too: S_OK followed by S_FALSE stays S_OK.
    if (SUCCEEDED(kept) && FAILED(result)) kept = result;
}
}  // namespace

HRESULT STDMETHODCALLTYPE PersistStorageBase::QueryInterface(REFIID riid, void** ppv) {
    *ppv = nullptr;
    if (!SameGuid(riid, IID_IPersistStorage)) return owner->QueryInterface(riid, ppv);
    // Counts on the owner, so a later Release through this pointer balances it.
    AddRef();
    *ppv = static_cast<IPersistStorage*>(this);
    return S_OK;
}

ULONG STDMETHODCALLTYPE PersistStorageBase::AddRef() { return owner->AddRef(); }
ULONG STDMETHODCALLTYPE PersistStorageBase::Release() { return owner->Release(); }

HRESULT STDMETHODCALLTYPE PersistStorageBase::GetClassID(CLSID* clsid) {
    *clsid = classId;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE PersistStorageBase::IsDirty() { return S_OK; }
HRESULT STDMETHODCALLTYPE PersistStorageBase::InitNew(IStorage*) { return S_OK; }
HRESULT STDMETHODCALLTYPE PersistStorageBase::Load(IStorage*) { return S_OK; }

HRESULT STDMETHODCALLTYPE PersistStorageBase::Save(IStorage* storage, BOOL) {
    storage->SetClass(classId);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE PersistStorageBase::SaveCompleted(IStorage*) { return S_OK; }
HRESULT STDMETHODCALLTYPE PersistStorageBase::HandsOffStorage() { return S_OK; }
HRESULT PersistStorageBase::LoadFields(IStream*) { return S_OK; }
HRESULT PersistStorageBase::SaveFields(IStream*) { return S_OK; }

HRESULT PersistStorageBase::WriteStream(IStorage* storage, LPCOLESTR streamName, const std::int16_t* words,
                                        std::int32_t count) {
    IStream* stream = nullptr;
    HRESULT result = storage->CreateStream(streamName, kWriteMode, 0, 0, &stream);
    if (stream != nullptr) {
        // Every write is made even after one fails, so the stream is as complete as it can be.
        for (std::int32_t i = 0; i < count; ++i) {
            // Unsigned before the shift, so no sign bits come in: -2 is 0xFFFE and goes out as FE
            // FF.
            const auto word = static_cast<std::uint16_t>(words[i]);
            const unsigned char bytes[2] = {static_cast<unsigned char>(word & 0xFF),
                                            static_cast<unsigned char>(word >> 8)};
            KeepFirstFailure(result, stream->Write(bytes, 2, nullptr));
        }
        const HRESULT fields = SaveFields(stream);
        // A success code other than S_OK from SaveFields passes through here, which
        // KeepFirstFailure would drop.
        if (SUCCEEDED(result)) result = fields;
        stream->Release();
    }
    storage->SetClass(classId);  // a storage that keeps no class still holds our data
    KeepFirstFailure(result, storage->Commit(STGC_DEFAULT));
    return result;
}

HRESULT PersistStorageBase::ReadStream(IStorage* storage, LPCOLESTR streamName, std::int16_t* words,
                                       std::int32_t count) {
    IStream* stream = nullptr;
    const HRESULT opened = storage->OpenStream(streamName, nullptr, kReadMode, 0, &stream);
    if (stream == nullptr) return opened;

    HRESULT result = S_OK;
    for (std::int32_t i = 0; i < count; ++i) {
        unsigned char bytes[2] = {0, 0};
        ULONG got = 0;
        const HRESULT read = stream->Read(bytes, 2, &got);
        if (FAILED(read)) {
            result = read;
            break;
        }
        if (got != 2) break;  // a short stream: the later words keep their values
        // The cast restores the sign: FE FF gives 0xFFFE, which is -2.
        words[i] = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    }
    // Called after a short or failed read as well, so an override must cope with a stream that has
    // nothing left.
    const HRESULT fields = LoadFields(stream);
    if (SUCCEEDED(result)) result = fields;
    stream->Release();
    return result;
}
