// The floor under check-logs' time: what its file work alone costs under Wine, on one thread. Reads
// every log of a folder whole (*.log, *.cbr and *.txt, any case) and writes the files a check wrote,
// each new and of the same size, as a manifest lists them: the reports and pages, results.csv,
// results.html and rejected.txt. Every path goes through Wine's exact-case path to the Unix file
// system, as check-logs' do (tools/check-logs/exact_case_path.h), so both pay the same per file.
//   check_logs_floor.exe LOGDIR MANIFEST OUTDIR
// LOGDIR, MANIFEST and OUTDIR are absolute Unix paths; OUTDIR must not exist. Each manifest line is
// "SIZE PATH", PATH relative to OUTDIR with '/' between its parts. Built and run by
// bench/check_logs_floor.sh.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

namespace {

// \\?\unix\... for an absolute Unix path.
std::wstring ExactCase(const char* unixPath) {
    std::wstring path = L"\\\\?\\unix";
    for (const char* c = unixPath; *c != '\0'; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

bool IsLogName(const std::wstring& name) {
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return false;
    std::wstring extension = name.substr(dot + 1);
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
    return extension == L"log" || extension == L"cbr" || extension == L"txt";
}

bool ReadWhole(const std::wstring& path, std::vector<char>& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    DWORD read = 0;
    bool whole = GetFileSizeEx(file, &size) && size.QuadPart < (1 << 26);
    if (whole) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        whole = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                                  read == bytes.size());
    }
    CloseHandle(file);
    return whole;
}

bool WriteNew(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole =
        bytes.empty() ||
        (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size());
    return CloseHandle(file) && whole;
}

// Every log of the folder read; false when the folder cannot be listed or a log not read.
bool ReadLogs(const std::wstring& folder, std::size_t& logs, unsigned long long& bytes) {
    WIN32_FIND_DATAW found;
    HANDLE listing = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return false;
    std::vector<char> contents;
    bool ok = true;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsLogName(found.cFileName)) continue;
        if (!ReadWhole(folder + L"\\" + found.cFileName, contents)) {
            std::fwprintf(stderr, L"check_logs_floor: cannot read %ls\n", found.cFileName);
            ok = false;
            break;
        }
        ++logs;
        bytes += contents.size();
    } while (FindNextFileW(listing, &found));
    FindClose(listing);
    return ok;
}

// Each file of the manifest written new under `folder`, its folders made as they come.
bool WriteOutputs(const char* manifestPath, const std::wstring& folder, std::size_t& files, unsigned long long& bytes) {
    std::vector<char> manifest;
    if (!ReadWhole(ExactCase(manifestPath), manifest) || !CreateDirectoryW(folder.c_str(), nullptr)) return false;
    manifest.push_back('\0');
    std::string contents;
    std::set<std::wstring> folders;  // made once each, as check-logs makes them
    for (char* line = manifest.data(); *line != '\0';) {
        char* end = line;
        while (*end != '\0' && *end != '\n') ++end;
        const bool last = *end == '\0';
        *end = '\0';
        char* name = nullptr;
        const unsigned long size = std::strtoul(line, &name, 10);
        if (name != line && *name == ' ') {
            std::wstring path = folder + L"\\";
            for (const char* c = name + 1; *c != '\0'; ++c) {
                if (*c == '/' && folders.insert(path).second) CreateDirectoryW(path.c_str(), nullptr);
                path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
            }
            contents.assign(size, 'x');
            if (!WriteNew(path, contents)) {
                std::fprintf(stderr, "check_logs_floor: cannot write %s\n", name + 1);
                return false;
            }
            ++files;
            bytes += size;
        }
        if (last) break;
        line = end + 1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: check_logs_floor.exe LOGDIR MANIFEST OUTDIR\n");
        return 2;
    }
    std::size_t logs = 0, files = 0;
    unsigned long long read = 0, written = 0;
    if (!ReadLogs(ExactCase(argv[1]), logs, read)) return 1;
    if (!WriteOutputs(argv[2], ExactCase(argv[3]), files, written)) return 1;
    std::printf("read %zu logs (%llu bytes), wrote %zu files (%llu bytes)\n", logs, read, files, written);
    return 0;
}
