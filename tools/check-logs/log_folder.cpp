#include "tools/check-logs/log_folder.h"

#include "platform/com.h"
#include "tools/host_side/system_message.h"
#include "tools/host_side/wide_path.h"

#include <algorithm>

namespace {

// A link is what it leads to; a link that leads nowhere is one of its own kind.
EntryKind KindOfLinkTarget(const std::wstring& path, unsigned long long& size) {
    // The find data describes the link itself; this query follows it and gives the target's
    // attributes and size.
    WIN32_FILE_ATTRIBUTE_DATA target{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &target)) return EntryKind::kDanglingLink;
    if ((target.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::kFolder;
    size = (static_cast<unsigned long long>(target.nFileSizeHigh) << 32) | target.nFileSizeLow;
    return EntryKind::kFile;
}

ListedEntry EntryOf(const std::wstring& folder, const WIN32_FIND_DATAW& found) {
    ListedEntry entry;
    entry.name = Utf8(found.cFileName);
    entry.size = (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    entry.modified =
        static_cast<std::int64_t>((static_cast<unsigned long long>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                                  found.ftLastWriteTime.dwLowDateTime);
    const DWORD attributes = found.dwFileAttributes;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        entry.kind = KindOfLinkTarget(folder + L"\\" + found.cFileName, entry.size);
    else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        entry.kind = EntryKind::kFolder;
    else if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
        entry.kind = EntryKind::kOther;
    else
        entry.kind = EntryKind::kFile;
    return entry;
}

}  // namespace

bool ListLogFolder(const std::string& folder, std::vector<ListedEntry>& entries, std::string& error) {
    entries.clear();
    const std::wstring wideFolder = Wide(folder);
    const DWORD attributes = GetFileAttributesW(wideFolder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Read at once, before building the message can make a call that changes the thread's last
        // error.
        const DWORD failure = GetLastError();
        error = folder + (failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND
                              ? ": no such folder"
                              : ": cannot be listed (" + SystemMessage(failure) + ")");
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        error = folder + ": a file, not a folder of logs";
        return false;
    }
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((wideFolder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        error = folder + ": cannot be listed (" + SystemMessage(GetLastError()) + ")";
        return false;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") entries.push_back(EntryOf(wideFolder, found));
    } while (FindNextFileW(search, &found));
    // FindNextFileW returns zero both at the end and on an error, and only this code tells them
    // apart. It is taken before FindClose, which could overwrite it.
    const DWORD stopped = GetLastError();
    FindClose(search);
    if (stopped != ERROR_NO_MORE_FILES) {
        error = folder + ": listing stopped (" + SystemMessage(stopped) + ")";
        return false;
    }
    // The order of the find functions depends on the file system. std::string compares bytes as
    // unsigned, so "B.log" comes before "a.log" and UTF-8 names follow the ASCII ones.
    std::sort(entries.begin(), entries.end(),
              [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
    return true;
}
