// A structured storage held in memory, for tests of Save and Load: streams by name as byte
// vectors, every call received recorded in order, references counted, and a chosen failure
// for each call that persistence makes.
#pragma once

#include "platform/com.h"

#include <map>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Makes the `at`-th call (counting from 1) return `result`; 0: none fails.
struct InjectedFailure {
    int at = 0;
    HRESULT result = S_OK;
};

class MemoryStorage final : public IStorage {
public:
    MemoryStorage() = default;
    MemoryStorage(const MemoryStorage&) = delete;
    MemoryStorage& operator=(const MemoryStorage&) = delete;

    // IUnknown: counts only; the test owns the storage.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IStorage. CreateStream with STGM_CREATE empties a stream that is there.
    HRESULT STDMETHODCALLTYPE CreateStream(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                           IStream** stream) override;
    HRESULT STDMETHODCALLTYPE OpenStream(LPCOLESTR name, void* reserved1, DWORD mode, DWORD reserved2,
                                         IStream** stream) override;
    HRESULT STDMETHODCALLTYPE CreateStorage(LPCOLESTR, DWORD, DWORD, DWORD, IStorage** storage) override;
    HRESULT STDMETHODCALLTYPE OpenStorage(LPCOLESTR, IStorage*, DWORD, SNB, DWORD, IStorage** storage) override;
    HRESULT STDMETHODCALLTYPE CopyTo(DWORD, const IID*, SNB, IStorage*) override;
    HRESULT STDMETHODCALLTYPE MoveElementTo(LPCOLESTR, IStorage*, LPCOLESTR, DWORD) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** elements) override;
    HRESULT STDMETHODCALLTYPE DestroyElement(LPCOLESTR) override;
    HRESULT STDMETHODCALLTYPE RenameElement(LPCOLESTR, LPCOLESTR) override;
    HRESULT STDMETHODCALLTYPE SetElementTimes(LPCOLESTR, const FILETIME*, const FILETIME*, const FILETIME*) override;
    HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) override;
    HRESULT STDMETHODCALLTYPE SetStateBits(DWORD, DWORD) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override;

    // The calls received so far, emptied: "CreateStream(Torvane,0x1012)", "OpenStream(Torvane,0x10)",
    // "Read(2)", "Write(16)", "Release" (of a stream), "SetClass", "Commit(0)".
    std::vector<std::string> TakeCalls();
    bool HasStream(const std::string& name) const { return streams.count(name) != 0; }

    ULONG references = 1;  // the test's own
    int openStreams = 0;   // streams handed out and not yet released
    std::map<std::string, Bytes> streams;
    std::vector<std::string> calls;
    bool classSet = false;
    CLSID storedClass{};
    int commits = 0;

    // Other than S_OK: the call returns this and does nothing else.
    HRESULT failCreateStream = S_OK;
    HRESULT failOpenStream = S_OK;
    HRESULT failCommit = S_OK;
    HRESULT failSetClass = S_OK;
    InjectedFailure failWrite;  // counts the writes on every stream of this storage
    InjectedFailure failRead;   // counts the reads likewise

private:
    friend class MemoryStream;
    HRESULT HandOut(const std::string& name, IStream** stream);
    HRESULT Unused(const char* method);

    int writes = 0;
    int reads = 0;
};
