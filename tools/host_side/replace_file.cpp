/*
 * Writes new contents to a temporary file beside the target and moves it over the target once it
 * is complete. ReplaceFileContents passes a stdio writer to ReplaceFileWith, which runs it and
 * hands the result to MoveIntoPlace. A failed writer and a failed move both end with the temporary
 * deleted.
 */
#include "tools/host_side/replace_file.h"

#include "platform/com.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string DescribeWindowsError(DWORD code) {
    char text[256] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                  sizeof text, nullptr);
    // System messages end in a full stop and a line end; trimming them lets the error number
    // follow after a comma.
    while (length > 0 &&
           (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == '.' || text[length - 1] == ' '))
        text[--length] = '\0';
    return (length > 0 ? std::string(text) + ", " : std::string()) + "Windows error " + std::to_string(code);
}

// The person named the target; the temporary file beside it is ours to know about.
void NameTargetInstead(std::string& error, const std::string& temporary, const std::string& path) {
    for (std::size_t at = error.find(temporary); at != std::string::npos; at = error.find(temporary, at + path.size()))
        error.replace(at, temporary.size(), path);
}

}  // namespace

// With process id 1234, out.csv gives out.csv.new-1234. The name is the same for each call in a
// process, so two replacements of one path must not overlap.
std::string TemporaryPathFor(const std::string& path) { return path + ".new-" + std::to_string(GetCurrentProcessId()); }

bool MoveIntoPlace(const std::string& temporary, const std::string& path, std::string& error) {
    if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    // The message is built before the delete, which could change the last error.
    error = path + ": cannot be replaced (" + DescribeWindowsError(GetLastError()) + ")";
    DeleteFileA(temporary.c_str());
    return false;
}

bool ReplaceFileWith(const std::string& path, const FileWriter& write, std::string& error) {
    const std::string temporary = TemporaryPathFor(path);
    if (!write(temporary, error)) {
        NameTargetInstead(error, temporary, path);
        DeleteFileA(temporary.c_str());
        return false;
    }
    return MoveIntoPlace(temporary, path, error);
}

bool ReplaceFileContents(const std::string& path, const std::string& contents, std::string& error) {
    return ReplaceFileWith(
        path,
        [&contents](const std::string& temporary, std::string& writeError) {
            FILE* file = std::fopen(temporary.c_str(), "wb");
            if (file == nullptr) {
                writeError = temporary + ": cannot write (" + std::strerror(errno) + ")";
                return false;
            }
            // Every step is checked: a full disk shows at the write, the flush or the close.
            const bool written =
                std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() && std::fflush(file) == 0;
            // errno is saved because fclose may overwrite it. The close happens even after a
            // failed write, since an open file could not be deleted afterwards.
            const int writeErrno = errno;
            const bool closed = std::fclose(file) == 0;
            if (written && closed) return true;
            writeError = temporary + ": cannot write (" + std::strerror(written ? errno : writeErrno) + ")";
            return false;
        },
        error);
}
