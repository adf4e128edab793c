#include "tools/check-logs/log_folder.h"

#include "platform/com.h"

#include <algorithm>

namespace {

bool EndsInLog(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string suffix = name.substr(name.size() - 4);
    for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return suffix == ".log";
}

}  // namespace

std::string PathIn(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

std::string SystemMessage(unsigned long error) {
    char text[256] = "";
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == '.' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "Windows error " + std::to_string(error) : message;
}

bool ReadWholeFile(const std::wstring& path, std::vector<char>& bytes, std::string& error) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = SystemMessage(GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    bool read = GetFileSizeEx(file, &size) != 0 && size.QuadPart < 0x40000000;  // a log is never a gigabyte
    if (read) {
        // A byte more than the file holds: a file that grew meanwhile is read to its end all the same.
        bytes.resize(static_cast<std::size_t>(size.QuadPart) + 1);
        std::size_t filled = 0;
        for (;;) {
            if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
            DWORD got = 0;
            if (!ReadFile(file, bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &got, nullptr)) {
                read = false;
                break;
            }
            if (got == 0) break;
            filled += got;
        }
        bytes.resize(filled);
    }
    if (!read) error = SystemMessage(GetLastError());
    CloseHandle(file);
    return read;
}

bool ListLogFiles(const std::string& folder, std::vector<std::string>& names, std::string& error) {
    names.clear();
    WIN32_FIND_DATAA found;
    // "*" rather than "*.log": the pattern would also match longer extensions through short names.
    HANDLE search = FindFirstFileA(PathIn(folder, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD failure = GetLastError();
        error = folder + (failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND
                              ? ": no such folder"
                              : ": cannot be listed (Windows error " + std::to_string(failure) + ")");
        return false;
    }
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != ".." && EndsInLog(name)) names.push_back(name);
    } while (FindNextFileA(search, &found));
    const DWORD stopped = GetLastError();
    FindClose(search);
    if (stopped != ERROR_NO_MORE_FILES) {
        error = folder + ": listing stopped (Windows error " + std::to_string(stopped) + ")";
        return false;
    }
    std::sort(names.begin(), names.end());
    return true;
}
