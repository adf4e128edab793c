#include "tools/check-logs/exact_case_path.h"

#include "platform/com.h"

namespace {

std::wstring Wide(const std::string& text, UINT codePage) {
    const int size = MultiByteToWideChar(codePage, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.c_str(), -1, &wide[0], size);
    wide.resize(wide.size() - 1);
    return wide;
}

}  // namespace

std::wstring WidePath(const std::string& path) { return Wide(path, CP_ACP); }

std::wstring ExactCasePath(const std::string& folder) {
    using UnixFileName = char*(CDECL*)(const WCHAR*);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    const std::wstring own = WidePath(folder);
    if (unixFileName == nullptr) return own;
    WCHAR full[MAX_PATH];
    const DWORD length = GetFullPathNameW(own.c_str(), MAX_PATH, full, nullptr);
    char* unixPath = length > 0 && length < MAX_PATH ? unixFileName(full) : nullptr;
    if (unixPath == nullptr) return own;
    std::wstring exact = L"\\\\?\\unix" + Wide(unixPath, CP_UTF8);
    HeapFree(GetProcessHeap(), 0, unixPath);
    for (WCHAR& c : exact)
        if (c == L'/') c = L'\\';
    return exact;
}
