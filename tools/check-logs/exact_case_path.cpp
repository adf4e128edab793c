#include "tools/check-logs/exact_case_path.h"

#include "platform/com.h"
#include "tools/host_side/wide_path.h"

std::wstring ExactCasePath(const std::wstring& folder) {
    using UnixFileName = char*(CDECL*)(const WCHAR*);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (unixFileName == nullptr) return folder;
    char* unixPath = unixFileName(FullPath(folder).c_str());
    if (unixPath == nullptr) return folder;
    std::wstring exact = L"\\\\?\\unix" + Wide(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    for (WCHAR& c : exact)
        if (c == L'/') c = L'\\';
    return exact;
}
