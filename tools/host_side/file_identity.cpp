#include "tools/host_side/file_identity.h"

#include "platform/com.h"
#include "tools/host_side/wide_path.h"

#include <cstdio>

namespace {

// Opened for no access at all, which any file allows, even one another program holds open.
bool Describe(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& information) {
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    return known;
}

// Wine leaves the volume's serial number 0 on some file systems, so a file index alone could
// match a file on another one; for files, their size and last write time come along to tell
// those apart (a folder's last write time changes with what it holds).
bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    const bool sameIndex = a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                           a.nFileIndexLow == b.nFileIndexLow;
    if (!sameIndex) return false;
    if ((a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
    return a.nFileSizeHigh == b.nFileSizeHigh && a.nFileSizeLow == b.nFileSizeLow &&
           a.ftLastWriteTime.dwLowDateTime == b.ftLastWriteTime.dwLowDateTime &&
           a.ftLastWriteTime.dwHighDateTime == b.ftLastWriteTime.dwHighDateTime;
}

// The folder above a full path; empty at the root.
std::wstring Parent(const std::wstring& path) {
    std::size_t end = path.size();
    while (end > 0 && (path[end - 1] == L'\\' || path[end - 1] == L'/')) --end;
    const std::size_t slash = path.find_last_of(L"\\/", end == 0 ? 0 : end - 1);
    if (slash == std::wstring::npos || end == 0) return std::wstring();
    const std::wstring parent = path.substr(0, slash + 1);
    return parent.size() < path.size() ? parent : std::wstring();
}

}  // namespace

bool NamesSameFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    const bool firstExists = Describe(Wide(a), first), secondExists = Describe(Wide(b), second);
    if (firstExists && secondExists) return SameFile(first, second);
    if (firstExists != secondExists) return false;
    return _wcsicmp(FullPath(Wide(a)).c_str(), FullPath(Wide(b)).c_str()) == 0;
}

bool IsSameOrWithin(const std::string& inner, const std::string& outer) {
    BY_HANDLE_FILE_INFORMATION outerInformation{};
    if (!Describe(Wide(outer), outerInformation)) return false;
    for (std::wstring path = FullPath(Wide(inner)); !path.empty(); path = Parent(path)) {
        BY_HANDLE_FILE_INFORMATION information{};
        if (Describe(path, information) && SameFile(information, outerInformation)) return true;
    }
    return false;
}

std::string FileIndexOf(const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!Describe(path, information)) return std::string();
    char text[40];
    std::snprintf(text, sizeof text, "%08lx-%08lx%08lx", static_cast<unsigned long>(information.dwVolumeSerialNumber),
                  static_cast<unsigned long>(information.nFileIndexHigh),
                  static_cast<unsigned long>(information.nFileIndexLow));
    return text;
}
