// Real ole32 structured storage for Wine tests: compound files on disk and in memory, and
// whole streams read and written as bytes. Every function returns NULL / false / empty on
// failure and puts the failing HRESULT in *result when one is given.
#pragma once

#include "platform/com.h"

#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// A new compound file (an earlier one is replaced), opened with `mode` | STGM_CREATE |
// STGM_READWRITE | STGM_SHARE_EXCLUSIVE; mode is 0 (direct) or STGM_TRANSACTED.
IStorage* CreateDocfile(const std::string& path, DWORD mode, HRESULT* result = nullptr);

// An existing compound file, read only.
IStorage* OpenDocfile(const std::string& path, HRESULT* result = nullptr);

// A compound file held in memory (CreateILockBytesOnHGlobal), empty.
IStorage* CreateMemoryDocfile(HRESULT* result = nullptr);

// The whole stream `name` of `storage`.
Bytes ReadStreamBytes(IStorage* storage, const wchar_t* name, HRESULT* result = nullptr);

// Creates (or replaces) the stream `name` holding `bytes`.
bool WriteStreamBytes(IStorage* storage, const wchar_t* name, const Bytes& bytes, HRESULT* result = nullptr);

// The names of the storage's elements, in the order the storage lists them.
std::vector<std::wstring> ElementNames(IStorage* storage);

// The class identifier recorded in the storage (SetClass), or GUID_NULL.
CLSID StorageClass(IStorage* storage);
