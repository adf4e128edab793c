/*
 * Carries names between UTF-8 and Windows' wide strings, and builds paths from them.
 */
#include "tools/host_side/wide_path.h"

#include "platform/com.h"
#include "tools/host_side/utf16_text.h"

#include <vector>

// Windows' wide characters are UTF-16 code units.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide characters are UTF-16");

std::wstring Wide(const std::string& utf8) {
    const std::u16string units = Utf16FromUtf8(utf8);
    return std::wstring(units.begin(), units.end());
}

std::string Utf8(const std::wstring& wide) { return Utf8FromUtf16(std::u16string(wide.begin(), wide.end())); }

std::wstring FullPath(const std::wstring& path) {
    // Asked with no buffer, the call returns the size it needs, terminating null included; 0 means
    // failure, and the path goes back unchanged.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::vector<wchar_t> full(size + 1, L'\0');
    GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    return full.data();
}

std::string PathIn(const std::string& folder, const std::string& name) {
    // Joining an empty folder would give "/name", a path from the root.
    if (folder.empty()) return name;
    const char last = folder.back();
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}
