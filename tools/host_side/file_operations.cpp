#include "tools/host_side/file_operations.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

long Setting(const char* name) {
    const char* setting = std::getenv(name);
    return setting != nullptr ? std::atol(setting) : 0L;
}

// Until the test closes our standard input: then the run goes on.
void HoldHere() {
    std::fputs("held at a file operation\n", stderr);
    std::fflush(stderr);
    char buffer[64];
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    }
}

}  // namespace

void CountFileOperation() {
    static const long endAt = Setting("TORVANE_END_AT_FILE_OPERATION");
    static const long holdAt = Setting("TORVANE_HOLD_AT_FILE_OPERATION");
    static std::atomic<long> count{0};  // a file may be written beside the file thread's work
    const long now = ++count;
    if (now == endAt) TerminateProcess(GetCurrentProcess(), 137);
    if (now == holdAt) HoldHere();
}

PathKind KindOfPath(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Only these two errors prove that nothing is there; any other, such as access denied,
        // gives kOther.
        const DWORD failure = GetLastError();
        return failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND ? PathKind::kMissing
                                                                                  : PathKind::kOther;
    }
    // Tested before the folder attribute, because a link to a folder carries both.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return PathKind::kLink;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::kFolder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return PathKind::kOther;
    return PathKind::kFile;
}

bool ReadSmallFile(HANDLE file, std::size_t limit, std::string& text) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || static_cast<unsigned long long>(size.QuadPart) > limit) return false;
    text.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    // An empty file succeeds without a read, and a read that comes up short counts as failure.
    return text.empty() ||
           (ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &got, nullptr) && got == text.size());
}

// CREATE_NEW fails when the path already exists, so no file is overwritten.
HANDLE CreateNewFile(const std::wstring& path, DWORD& failure) {
    CountFileOperation();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) failure = GetLastError();
    return file;
}

bool WriteAll(HANDLE file, const std::string& contents, DWORD& failure) {
    for (std::size_t done = 0; done < contents.size();) {
        CountFileOperation();
        DWORD written = 0;
        if (!WriteFile(file, contents.data() + done, static_cast<DWORD>(contents.size() - done), &written, nullptr)) {
            failure = GetLastError();
            return false;
        }
        // Without this, a write that succeeds with no bytes would repeat forever.
        if (written == 0) {
            failure = ERROR_DISK_FULL;
            return false;
        }
        // If 4 of 10 bytes were taken, the next round offers the remaining 6.
        done += written;
    }
    return true;
}

bool WriteNewFile(const std::wstring& path, const std::string& contents, DWORD& failure) {
    HANDLE file = CreateNewFile(path, failure);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool wrote = WriteAll(file, contents, failure);
    const bool closed = CloseHandle(file) != 0;
    // After a failed write its own error code is kept, whatever closing does.
    if (wrote && !closed) failure = GetLastError();
    return wrote && closed;
}

bool CreateFolder(const std::wstring& path, DWORD& failure) {
    CountFileOperation();
    if (CreateDirectoryW(path.c_str(), nullptr)) return true;
    failure = GetLastError();
    return false;
}

bool MovePath(const std::wstring& from, const std::wstring& to, bool replaceFile, DWORD& failure) {
    CountFileOperation();
    // Without `replaceFile` an existing target makes the move fail. Write-through holds the return
    // until the move has reached the disk.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replaceFile ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(from.c_str(), to.c_str(), flags)) return true;
    failure = GetLastError();
    return false;
}

bool RemoveFile(const std::wstring& path, DWORD& failure) {
    CountFileOperation();
    if (DeleteFileW(path.c_str())) return true;
    failure = GetLastError();
    // A file that is already gone counts as removed, though `failure` is set then too.
    return failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND;
}

// Empties the folder first, since RemoveDirectoryW takes only an empty one. Failures are not
// reported: whatever cannot be removed stays, along with the folders above it.
void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring inner = path + L"\\" + name;
            const DWORD attributes = found.dwFileAttributes;
            // A link to a folder is not entered, so what it points to is left alone.
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
                RemoveTree(inner);
            } else {
                DWORD ignored = 0;
                if (!RemoveFile(inner, ignored) && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                    CountFileOperation();
                    RemoveDirectoryW(inner.c_str());  // a link to a folder
                }
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    CountFileOperation();
    RemoveDirectoryW(path.c_str());
}
