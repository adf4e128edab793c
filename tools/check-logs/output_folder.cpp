#include "tools/check-logs/output_folder.h"

#include "platform/com.h"
#include "tools/check-logs/exact_case_path.h"
#include "tools/check-logs/log_folder.h"

namespace {

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder and every missing one above it.
bool CreateFolders(const std::string& folder, std::string& error) {
    if (folder.empty() || IsFolder(folder)) return true;
    const std::size_t slash = folder.find_last_of("/\\");
    if (slash != std::string::npos && slash > 0 && folder[slash - 1] != ':' &&
        !CreateFolders(folder.substr(0, slash), error))
        return false;
    if (CreateDirectoryA(folder.c_str(), nullptr) || IsFolder(folder)) return true;  // or another made it meanwhile
    error = folder + ": cannot create the folder (" + SystemMessage(GetLastError()) + ")";
    return false;
}

// A folder of our own making and the files in it; it holds no folders. The files go by their
// exact-case paths, as quick to remove as to write.
void RemoveFolder(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(PathIn(folder, "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        const std::wstring exact = ExactCasePath(folder) + L"\\";
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                DeleteFileW((exact + WidePath(found.cFileName)).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

// All of `contents`, or false with the reason in `failure`. A write that takes only part (a disk
// that filled up, a limit on the file's size) is followed by one for the rest, which then fails
// with its own reason; one that takes nothing counts as a full disk.
bool WriteAll(HANDLE file, const std::string& contents, DWORD& failure) {
    for (std::size_t done = 0; done < contents.size();) {
        DWORD written = 0;
        if (!WriteFile(file, contents.data() + done, static_cast<DWORD>(contents.size() - done), &written, nullptr)) {
            failure = GetLastError();
            return false;
        }
        if (written == 0) {
            failure = ERROR_DISK_FULL;
            return false;
        }
        done += written;
    }
    return true;
}

// A new file: its contents written, and closed.
bool WriteNewFile(const std::wstring& path, const std::string& shownPath, const std::string& contents,
                  std::string& error) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = shownPath + ": cannot write (" + SystemMessage(GetLastError()) + ")";
        return false;
    }
    DWORD failure = 0;
    const bool wrote = WriteAll(file, contents, failure);
    const bool closed = CloseHandle(file) != 0;
    if (!wrote || !closed)
        error = shownPath + ": cannot write (" + SystemMessage(wrote ? GetLastError() : failure) + ")";
    return wrote && closed;
}

}  // namespace

bool CreateOutputFolder(const std::string& folder, std::string& error) { return CreateFolders(folder, error); }

bool RemoveEarlierOutput(const std::string& path, std::string& error) {
    if (DeleteFileA(path.c_str())) return true;
    const DWORD failure = GetLastError();
    if (failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND) return true;
    error = path + ": an earlier check's file cannot be removed (" + SystemMessage(failure) + ")";
    return false;
}

ReportFolder::~ReportFolder() {
    if (!fresh_.empty()) RemoveFolder(fresh_);
}

bool ReportFolder::Begin(const std::string& target, std::string& error) {
    target_ = target;
    fresh_ = target + ".new-" + std::to_string(GetCurrentProcessId());
    RemoveFolder(fresh_);  // left by an earlier run that ended half-way and had our process id
    if (!CreateDirectoryA(fresh_.c_str(), nullptr)) {
        error = fresh_ + ": cannot create the folder (" + SystemMessage(GetLastError()) + ")";
        fresh_.clear();
        return false;
    }
    exactFresh_ = ExactCasePath(fresh_) + L"\\";
    return true;
}

bool ReportFolder::Write(const std::string& name, const std::string& contents, std::string& error) {
    return WriteNewFile(exactFresh_ + WidePath(name), PathIn(fresh_, name), contents, error);
}

bool ReportFolder::Commit(std::string& error) {
    const std::string old = target_ + ".old-" + std::to_string(GetCurrentProcessId());
    const bool hadOld = IsFolder(target_);
    if (hadOld && !MoveFileExA(target_.c_str(), old.c_str(), 0)) {
        error = target_ + ": cannot be replaced (" + SystemMessage(GetLastError()) + ")";
        return false;
    }
    if (!MoveFileExA(fresh_.c_str(), target_.c_str(), 0)) {
        error = target_ + ": cannot be replaced (" + SystemMessage(GetLastError()) + ")";
        if (hadOld) MoveFileExA(old.c_str(), target_.c_str(), 0);
        return false;
    }
    fresh_.clear();
    if (hadOld) RemoveFolder(old);
    return true;
}
