#include "tools/host_side/replace_file.h"

#include "platform/com.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string TemporaryPathFor(const std::string& path) { return path + ".new-" + std::to_string(GetCurrentProcessId()); }

bool MoveIntoPlace(const std::string& temporary, const std::string& path, std::string& error) {
    if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    error = path + ": cannot be replaced (Windows error " + std::to_string(GetLastError()) + ")";
    DeleteFileA(temporary.c_str());
    return false;
}

bool ReplaceFileContents(const std::string& path, const std::string& contents, std::string& error) {
    const std::string temporary = TemporaryPathFor(path);
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": cannot write (" + std::strerror(errno) + ")";
        return false;
    }
    // Every step is checked: a full disk shows at the write, the flush or the close.
    const bool written =
        std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() && std::fflush(file) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = path + ": cannot write (" + std::strerror(written ? errno : writeErrno) + ")";
        std::remove(temporary.c_str());
        return false;
    }
    return MoveIntoPlace(temporary, path, error);
}
