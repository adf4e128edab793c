#include "tools/host_side/file_identity.h"

#include "platform/com.h"

#include <vector>

namespace {

// Wine leaves the volume's serial number 0, so a file index alone could match a file on another
// file system; its size and last write time come along to tell those apart.
struct FileId {
    DWORD volume = 0, indexHigh = 0, indexLow = 0, sizeHigh = 0, sizeLow = 0;
    FILETIME written{};
    bool operator==(const FileId& other) const {
        return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow &&
               sizeHigh == other.sizeHigh && sizeLow == other.sizeLow &&
               written.dwLowDateTime == other.written.dwLowDateTime &&
               written.dwHighDateTime == other.written.dwHighDateTime;
    }
};

// Opened for no access at all, which any file allows, even one another program holds open.
bool IdentifyFile(const std::string& path, FileId& id) {
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    id = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow,
          information.nFileSizeHigh,        information.nFileSizeLow,   information.ftLastWriteTime};
    return known;
}

std::string FullPath(const std::string& path) {
    const DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::vector<char> full(size + 1, '\0');
    GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    return full.data();
}

}  // namespace

bool NamesSameFile(const std::string& a, const std::string& b) {
    FileId first, second;
    const bool firstExists = IdentifyFile(a, first), secondExists = IdentifyFile(b, second);
    if (firstExists && secondExists) return first == second;
    if (firstExists != secondExists) return false;
    return lstrcmpiA(FullPath(a).c_str(), FullPath(b).c_str()) == 0;
}
