/*
 * Wraps the ole32 storage calls so that tests handle whole streams as byte vectors. A storage
 * comes from one of the create or open functions and is passed to the stream functions, which
 * open, use and release their stream within the call. The caller owns the returned storage and
 * must release it. Note records each step's HRESULT over the previous one, so the caller sees the
 * last step that ran.
 */
#include "tests/wine/support/docfile.h"

namespace {

std::wstring Wide(const std::string& text) {
    // The length counts the NUL because of the -1: "log" gives 4, and pop_back leaves 3. On
    // failure it is 0, and the one-character minimum keeps pop_back valid and the result empty.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.pop_back();  // the NUL
    return wide;
}

// Keeps the caller's optional HRESULT, and tells whether the call succeeded.
bool Note(HRESULT* result, HRESULT value) {
    if (result != nullptr) *result = value;
    return SUCCEEDED(value);
}

// Streams inside a storage can be opened only in exclusive mode, so the stream functions need this
// flag as well.
constexpr DWORD kExclusive = STGM_SHARE_EXCLUSIVE;

}  // namespace

IStorage* CreateDocfile(const std::string& path, DWORD mode, HRESULT* result) {
    IStorage* storage = nullptr;
    const HRESULT created =
        StgCreateDocfile(Wide(path).c_str(), mode | STGM_CREATE | STGM_READWRITE | kExclusive, 0, &storage);
    return Note(result, created) ? storage : nullptr;
}

IStorage* OpenDocfile(const std::string& path, HRESULT* result) {
    IStorage* storage = nullptr;
    const HRESULT opened = StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | kExclusive, nullptr, 0, &storage);
    return Note(result, opened) ? storage : nullptr;
}

IStorage* CreateMemoryDocfile(HRESULT* result) {
    ILockBytes* bytes = nullptr;
    // TRUE frees the memory with the last reference to the byte array, so releasing the storage is
    // all the caller has to do.
    if (!Note(result, CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes))) return nullptr;
    IStorage* storage = nullptr;
    const HRESULT created = StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | kExclusive, 0, &storage);
    bytes->Release();  // the storage holds its own reference
    return Note(result, created) ? storage : nullptr;
}

Bytes ReadStreamBytes(IStorage* storage, const wchar_t* name, HRESULT* result) {
    IStream* stream = nullptr;
    if (!Note(result, storage->OpenStream(name, nullptr, STGM_READ | kExclusive, 0, &stream))) return {};
    STATSTG stat = {};
    Bytes bytes;
    if (Note(result, stream->Stat(&stat, STATFLAG_NONAME))) {
        bytes.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
        ULONG read = 0;
        // An empty stream skips the read and returns no bytes with a success code, which sets it
        // apart from a failure.
        if (!bytes.empty() && Note(result, stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read))) {
            // Keeps only what was really read.
            bytes.resize(read);
        }
    }
    stream->Release();
    return bytes;
}

bool WriteStreamBytes(IStorage* storage, const wchar_t* name, const Bytes& bytes, HRESULT* result) {
    IStream* stream = nullptr;
    if (!Note(result, storage->CreateStream(name, STGM_CREATE | STGM_READWRITE | kExclusive, 0, 0, &stream))) {
        return false;
    }
    const bool written = Note(result, stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr));
    stream->Release();
    return written;
}

std::vector<std::wstring> ElementNames(IStorage* storage) {
    std::vector<std::wstring> names;
    IEnumSTATSTG* elements = nullptr;
    if (FAILED(storage->EnumElements(0, nullptr, 0, &elements))) return names;
    STATSTG stat = {};
    while (elements->Next(1, &stat, nullptr) == S_OK) {
        names.emplace_back(stat.pwcsName != nullptr ? stat.pwcsName : L"");
        // The enumerator allocates each name and the caller frees it, which is done after the copy
        // above.
        CoTaskMemFree(stat.pwcsName);
    }
    elements->Release();
    return names;
}

CLSID StorageClass(IStorage* storage) {
    STATSTG stat = {};
    // Without the name there is no string in stat to free.
    if (FAILED(storage->Stat(&stat, STATFLAG_NONAME))) return GUID_NULL;
    return stat.clsid;
}
