/*
 * Keeps each stream as a byte vector in a map and hands out MemoryStream objects that work on
 * those bytes directly. CreateStream and OpenStream settle failures first and then share HandOut.
 * A write is in the storage at once, so Commit only counts. Streams report their calls and their
 * closing back to the storage, which must therefore outlive them. Calls are recorded before a
 * failure is decided, so failed ones show in the list too.
 */
#include "tests/fakes/memory_storage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The storage's own code for an element that exists already, as a documented constant.
constexpr HRESULT kAlreadyExists = static_cast<HRESULT>(0x80030050u);

// Element names in tests are plain ASCII.
std::string Narrow(LPCOLESTR name) {
    std::string narrow;
    for (; name != nullptr && *name != 0; ++name) narrow += static_cast<char>(*name);
    return narrow;
}

// The longest text, "0x" with eight digits and the NUL, takes 11 of the 16 bytes. The cast matches
// %lx whatever type DWORD is.
std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
    return text;
}

// The `n`-th call of a kind fails when the test asked for it.
HRESULT Injected(const InjectedFailure& failure, int n) { return failure.at == n ? failure.result : S_OK; }

}  // namespace

// One open stream over the storage's bytes of that name, with a position of its own.
class MemoryStream final : public IStream {
public:
    // The object starts with one reference, the caller's; openStreams goes down again at the last
    // Release, so a leaked stream leaves it above 0.
    MemoryStream(MemoryStorage& storage, Bytes& bytes) : storage(storage), bytes(bytes) { ++storage.openStreams; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        *ppv = nullptr;
        // Even IID_IStream is refused; only IID_IUnknown is answered.
        if (!SameGuid(riid, IID_IUnknown)) return E_NOINTERFACE;
        *ppv = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override {
        storage.calls.push_back("Release");
        // A local copy, because the member is gone after `delete this`.
        const ULONG count = --references;
        if (count == 0) {
            --storage.openStreams;
            delete this;
        }
        return count;
    }

    HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override {
        storage.calls.push_back("Read(" + std::to_string(cb) + ")");
        if (pcbRead != nullptr) *pcbRead = 0;
        // Counts every read, failing or not. With `at` = 2 the second read fails without moving
        // the position, and the third carries on from there.
        const HRESULT injected = Injected(storage.failRead, ++storage.reads);
        // Compared with S_OK rather than tested by FAILED, so an injected S_FALSE also ends the
        // read with nothing copied.
        if (injected != S_OK) return injected;
        // A short read is still S_OK: with 5 bytes and position 4, Read(2) gives 1. The inner min
        // keeps the subtraction from wrapping when CreateStream has emptied the bytes under an
        // open stream.
        const ULONG count = std::min<ULONG>(cb, static_cast<ULONG>(bytes.size() - std::min(position, bytes.size())));
        if (count != 0) std::memcpy(pv, bytes.data() + position, count);
        position += count;
        if (pcbRead != nullptr) *pcbRead = count;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
        storage.calls.push_back("Write(" + std::to_string(cb) + ")");
        if (pcbWritten != nullptr) *pcbWritten = 0;
        const HRESULT injected = Injected(storage.failWrite, ++storage.writes);
        if (injected != S_OK) return injected;
        // Only ever grows, so overwriting the start keeps the tail. If the bytes were emptied
        // while this stream stood at 3, Write(2) makes 5 bytes, the first three zero.
        if (bytes.size() < position + cb) bytes.resize(position + cb);
        if (cb != 0) std::memcpy(bytes.data() + position, pv, cb);
        position += cb;
        if (pcbWritten != nullptr) *pcbWritten = cb;
        return S_OK;
    }

    // Unlike the storage's unused methods, these leave no trace in `calls`; E_NOTIMPL is the only
    // sign.
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream** copy) override {
        *copy = nullptr;
        return E_NOTIMPL;
    }

private:
    // Private, so outside code cannot delete a stream and has to go through Release.
    ~MemoryStream() = default;

    MemoryStorage& storage;
    Bytes& bytes;  // std::map keeps the element where it is while the stream is open
    std::size_t position = 0;
    ULONG references = 1;
};

HRESULT STDMETHODCALLTYPE MemoryStorage::QueryInterface(REFIID riid, void** ppv) {
    *ppv = nullptr;
    if (!SameGuid(riid, IID_IUnknown)) return E_NOINTERFACE;
    *ppv = static_cast<IStorage*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE MemoryStorage::AddRef() { return ++references; }
ULONG STDMETHODCALLTYPE MemoryStorage::Release() { return --references; }

// Indexing the map adds an empty entry for a new name, which is how CreateStream makes a stream.
// OpenStream checks HasStream first, so it never adds one.
HRESULT MemoryStorage::HandOut(const std::string& name, IStream** stream) {
    *stream = new MemoryStream(*this, streams[name]);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MemoryStorage::CreateStream(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStream** stream) {
    const std::string narrow = Narrow(name);
    calls.push_back("CreateStream(" + narrow + "," + Hex(mode) + ")");
    *stream = nullptr;
    // Decided before the map is touched, so an existing stream keeps its bytes.
    if (failCreateStream != S_OK) return failCreateStream;
    if (HasStream(narrow)) {
        if ((mode & STGM_CREATE) == 0) return kAlreadyExists;
        // Cleared in place rather than erased, since streams still open on this name hold a
        // reference to the vector.
        streams[narrow].clear();
    }
    return HandOut(narrow, stream);
}

HRESULT STDMETHODCALLTYPE MemoryStorage::OpenStream(LPCOLESTR name, void*, DWORD mode, DWORD, IStream** stream) {
    const std::string narrow = Narrow(name);
    calls.push_back("OpenStream(" + narrow + "," + Hex(mode) + ")");
    *stream = nullptr;
    if (failOpenStream != S_OK) return failOpenStream;
    if (!HasStream(narrow)) return STG_E_FILENOTFOUND;
    return HandOut(narrow, stream);
}

HRESULT STDMETHODCALLTYPE MemoryStorage::Commit(DWORD flags) {
    calls.push_back("Commit(" + std::to_string(flags) + ")");
    // A refused commit does not count in `commits`, and nothing already written is rolled back.
    if (failCommit != S_OK) return failCommit;
    ++commits;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MemoryStorage::SetClass(REFCLSID clsid) {
    calls.push_back("SetClass");
    if (failSetClass != S_OK) return failSetClass;
    storedClass = clsid;
    // Kept apart from storedClass, so setting a null class can be told from setting none.
    classSet = true;
    return S_OK;
}

std::vector<std::string> MemoryStorage::TakeCalls() {
    std::vector<std::string> taken;
    // Only the list starts afresh; the read and write counts run on, so an injected failure's `at`
    // counts from the storage's creation, not from here.
    taken.swap(calls);
    return taken;
}

// Persistence needs none of these: each is recorded, so an unexpected call shows in `calls`.
HRESULT STDMETHODCALLTYPE MemoryStorage::CreateStorage(LPCOLESTR, DWORD, DWORD, DWORD, IStorage** storage) {
    // Not done through Unused, because the out pointer has to be cleared as well.
    calls.push_back("CreateStorage");
    *storage = nullptr;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE MemoryStorage::OpenStorage(LPCOLESTR, IStorage*, DWORD, SNB, DWORD, IStorage** storage) {
    calls.push_back("OpenStorage");
    *storage = nullptr;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE MemoryStorage::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** elements) {
    calls.push_back("EnumElements");
    *elements = nullptr;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE MemoryStorage::CopyTo(DWORD, const IID*, SNB, IStorage*) { return Unused("CopyTo"); }
HRESULT STDMETHODCALLTYPE MemoryStorage::MoveElementTo(LPCOLESTR, IStorage*, LPCOLESTR, DWORD) {
    return Unused("MoveElementTo");
}
HRESULT STDMETHODCALLTYPE MemoryStorage::Revert() { return Unused("Revert"); }
HRESULT STDMETHODCALLTYPE MemoryStorage::DestroyElement(LPCOLESTR) { return Unused("DestroyElement"); }
HRESULT STDMETHODCALLTYPE MemoryStorage::RenameElement(LPCOLESTR, LPCOLESTR) { return Unused("RenameElement"); }
HRESULT STDMETHODCALLTYPE MemoryStorage::SetElementTimes(LPCOLESTR, const FILETIME*, const FILETIME*, const FILETIME*) {
    return Unused("SetElementTimes");
}
HRESULT STDMETHODCALLTYPE MemoryStorage::SetStateBits(DWORD, DWORD) { return Unused("SetStateBits"); }
HRESULT STDMETHODCALLTYPE MemoryStorage::Stat(STATSTG*, DWORD) { return Unused("Stat"); }

HRESULT MemoryStorage::Unused(const char* method) {
    calls.push_back(method);
    return E_NOTIMPL;
}
