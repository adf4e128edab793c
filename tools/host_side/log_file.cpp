#include "tools/host_side/log_file.h"

#include "platform/com.h"
#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/system_message.h"

#include <algorithm>

bool ReadLogFile(const std::wstring& path, std::vector<char>& bytes, std::string& error) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD failure = GetLastError();
        const DWORD attributes = GetFileAttributesW(path.c_str());
        error = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                    ? "a folder, not a log"
                    : SystemMessage(failure);
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        error = SystemMessage(GetLastError());
        CloseHandle(file);
        return false;
    }
    const auto tooLarge = [&](unsigned long long bytesSeen) {
        error = TooLargeForALog(bytesSeen);
        CloseHandle(file);
        return false;
    };
    if (static_cast<unsigned long long>(size.QuadPart) > kMaxLogBytes) return tooLarge(size.QuadPart);
    // A byte more than the file holds: a file that grew meanwhile is read to the limit all the same.
    // A buffer that comes at that size is not written over with zeros again.
    bytes.resize(static_cast<std::size_t>(size.QuadPart) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > kMaxLogBytes) return tooLarge(bytes.size());
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxLogBytes + 1));
        }
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &got, nullptr)) {
            error = SystemMessage(GetLastError());
            CloseHandle(file);
            return false;
        }
        if (got == 0) break;
        filled += got;
    }
    CloseHandle(file);
    bytes.resize(filled);
    return true;
}
