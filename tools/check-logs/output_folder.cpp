#include "tools/check-logs/output_folder.h"

#include "tools/check-logs/cpu_placement.h"
#include "tools/check-logs/exact_case_path.h"
#include "tools/host_side/file_identity.h"
#include "tools/host_side/file_operations.h"
#include "tools/host_side/system_message.h"
#include "tools/host_side/wide_path.h"

#include <cstdlib>
#include <map>

const char kReportsFolderName[] = "ubn";

namespace {

const char kRecordName[] = ".check-logs";
const char kLockName[] = ".check-logs.lock";
const char kJournalName[] = ".check-logs.journal";
const char kRecordHeader[] = "check-logs outputs 1";
const char* const kOutputNames[] = {kReportsFolderName, "results.csv", "rejected.txt", "results.html"};
constexpr DWORD kLargestRecord = 64 * 1024;

// The folder and every missing one above it.
bool CreateFolders(const std::wstring& folder, DWORD& failure) {
    const PathKind kind = KindOfPath(folder);
    if (kind == PathKind::kFolder || kind == PathKind::kLink) return true;  // OUTDIR itself may be a link
    // Recursion stops at the drive: for C:\a\b the parent C:\a is made first, and there the
    // character before the slash is a colon, so C: itself is never tried.
    const std::size_t slash = folder.find_last_of(L"/\\");
    if (slash != std::wstring::npos && slash > 0 && folder[slash - 1] != L':' &&
        !CreateFolders(folder.substr(0, slash), failure))
        return false;
    return CreateFolder(folder, failure) || KindOfPath(folder) == PathKind::kFolder;  // or another made it meanwhile
}

// The record's lines, name and identity; false when the file is not a record of ours.
bool ReadRecord(const std::wstring& path, std::map<std::string, std::string>& identities) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::string text;
    const bool read = ReadSmallFile(file, kLargestRecord, text);
    CloseHandle(file);
    // sizeof counts the terminating null, which stands in for the newline here: 20 characters of
    // header plus one make 21, also the offset where the first line starts. A record of the header
    // alone is valid and names no outputs.
    if (!read || text.compare(0, sizeof kRecordHeader, std::string(kRecordHeader) + "\n") != 0) return false;
    for (std::size_t start = sizeof kRecordHeader; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        // Every line must end in a newline, so a record cut off within a line is rejected as a
        // whole.
        if (end == std::string::npos) return false;
        const std::string line = text.substr(start, end - start);
        // The split is at the first space, so an output name cannot contain one, while the
        // identity may.
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) return false;
        identities[line.substr(0, space)] = line.substr(space + 1);
        start = end + 1;
    }
    return true;
}

std::string WhatToDo(const std::string& path, const std::string& why) {
    return path + ": " + why + "; check-logs replaces only what a check of its own wrote. Move it away, or give " +
           "another --out";
}

// The name of the last part of a path.
std::string NameOf(const std::wstring& path) { return Utf8(path.substr(path.find_last_of(L"\\/") + 1)); }

// Whether the one who started check-logs removes the earlier sets after it.
bool EarlierSetsLeftToCaller() {
    const char* setting = std::getenv("TORVANE_LEAVE_EARLIER_SET");
    return setting != nullptr && std::string(setting) == "1";
}

// A name the switch gives an earlier reports folder (TemporaryNameFor): "ubn.~" and 16 hex digits.
bool IsEarlierSetName(const std::string& name) {
    const std::string prefix = std::string(kReportsFolderName) + ".~";
    if (name.size() != prefix.size() + 16 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if ((name[i] < '0' || name[i] > '9') && (name[i] < 'a' || name[i] > 'f')) return false;
    return true;
}

}  // namespace

OutputFolder::~OutputFolder() {
    WaitForResultsPage();  // before the set's own clean-up removes its file
    if (EarlierSetsLeftToCaller()) return;
    for (const EarlierSet& earlier : earlier_)
        if (IsEarlierSet(earlier)) RemoveTree(Wide(PathIn(folder_, earlier.name)));
}

OutputFolder::Lock::~Lock() {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);  // the lock goes with the handle
}

OutputFolder::Opened OutputFolder::Open(const std::string& folder, std::string& error) {
    folder_ = folder;
    DWORD failure = 0;
    if (!CreateFolders(FullPath(Wide(folder)), failure)) {
        error = folder + ": cannot create the folder (" + SystemMessage(failure) + ")";
        return Opened::kFailed;
    }
    const std::string lockPath = PathIn(folder, kLockName);
    if (KindOfPath(Wide(lockPath)) != PathKind::kFile && KindOfPath(Wide(lockPath)) != PathKind::kMissing) {
        error = WhatToDo(lockPath, "not check-logs' lock file");
        return Opened::kRefused;
    }
    CountFileOperation();
    lock_.file = CreateFileW(Wide(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock_.file == INVALID_HANDLE_VALUE) {
        error = lockPath + ": cannot write (" + SystemMessage(GetLastError()) + ")";
        return Opened::kFailed;
    }
    OVERLAPPED whole{};
    if (!LockFileEx(lock_.file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
        error = folder + ": OUTDIR is in use by another check";
        return Opened::kInUse;
    }

    const std::string journal = PathIn(folder, kJournalName);
    switch (RecoverOutputSet(FullPath(Wide(journal)), {}, error)) {
        case Recovery::kNothing:
        case Recovery::kCompleted:
        case Recovery::kRolledBack: break;
        case Recovery::kInUse: error = folder + ": OUTDIR is in use by another check"; return Opened::kInUse;
        case Recovery::kNotOurs: error = WhatToDo(journal, "not a journal of check-logs"); return Opened::kRefused;
        case Recovery::kFailed: return Opened::kFailed;
    }
    std::map<std::string, std::string> identities;
    const Opened owned = CheckOwnership(identities, error);
    if (owned != Opened::kReady) return owned;
    KeepEarlierSets(identities);
    std::vector<std::string> outputs = {PathIn(folder, kRecordName)};
    for (const char* name : kOutputNames) outputs.push_back(PathIn(folder, name));
    if (!set_.Begin(journal, outputs, error)) return Opened::kFailed;
    record_ = std::string(kRecordHeader) + "\n";
    return Opened::kReady;
}

// Every output there is one the record names, as the same file or folder, and none is a link.
OutputFolder::Opened OutputFolder::CheckOwnership(std::map<std::string, std::string>& identities,
                                                  std::string& error) const {
    const std::string recordPath = PathIn(folder_, kRecordName);
    const PathKind recordKind = KindOfPath(Wide(recordPath));
    if (recordKind != PathKind::kMissing &&
        (recordKind != PathKind::kFile || !ReadRecord(Wide(recordPath), identities))) {
        error = WhatToDo(recordPath, "not check-logs' record of its outputs");
        return Opened::kRefused;
    }
    for (const char* name : kOutputNames) {
        const std::string path = PathIn(folder_, name);
        const std::wstring widePath = Wide(path);
        const PathKind kind = KindOfPath(widePath);
        if (kind == PathKind::kMissing) continue;
        if (kind == PathKind::kLink) {
            error = WhatToDo(path, "a link; no output is written through one");
            return Opened::kRefused;
        }
        const auto recorded = identities.find(name);
        if (recorded == identities.end() || recorded->second != FileIndexOf(widePath)) {
            error = WhatToDo(path, recordKind == PathKind::kMissing
                                       ? "not written by check-logs (OUTDIR has no " + std::string(kRecordName) + ")"
                                       : "not the one the last check wrote (see " + recordPath + ")");
            return Opened::kRefused;
        }
    }
    return Opened::kReady;
}

// The ubn/ there is (owned, once CheckOwnership is through), and the earlier sets the record names
// that are still there, the same folders.
void OutputFolder::KeepEarlierSets(const std::map<std::string, std::string>& identities) {
    const auto reports = identities.find(kReportsFolderName);
    if (reports != identities.end() && KindOfPath(Wide(PathIn(folder_, kReportsFolderName))) == PathKind::kFolder)
        earlierReports_ = reports->second;
    for (const auto& [name, identity] : identities)
        if (IsEarlierSetName(name) && IsEarlierSet({name, identity})) earlier_.push_back({name, identity});
}

// A folder, never a link, and the one recorded: a folder of another's under such a name is left alone.
bool OutputFolder::IsEarlierSet(const EarlierSet& earlier) const {
    const std::wstring path = Wide(PathIn(folder_, earlier.name));
    return KindOfPath(path) == PathKind::kFolder && FileIndexOf(path) == earlier.identity;
}

bool OutputFolder::BeginReports(std::string& error) {
    std::wstring aside;
    if (!set_.StageFolder(PathIn(folder_, kReportsFolderName), reports_, aside, error)) return false;
    exactReports_ = ExactCasePath(reports_) + L"\\";
    record_ += std::string(kReportsFolderName) + " " + FileIndexOf(reports_) + "\n";
    // A folder keeps its identity when it is moved on its volume.
    if (!earlierReports_.empty()) earlier_.push_back({NameOf(aside), earlierReports_});
    return true;
}

bool OutputFolder::WriteReport(const std::string& name, const std::string& contents, std::string& error) {
    DWORD failure = 0;
    if (WriteNewFile(exactReports_ + Wide(name), contents, failure)) return true;
    // The message names the report under ubn, where the user would look for it, not the temporary
    // folder being written.
    error = PathIn(PathIn(folder_, kReportsFolderName), name) + ": cannot write (" + SystemMessage(failure) + ")";
    return false;
}

bool OutputFolder::BeginResultsPage(std::string page, std::string& error) {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::wstring staged;
    if (!set_.StageOpenFile(PathIn(folder_, "results.html"), staged, file, error)) return false;
    pageFile_ = std::move(staged);  // only a page being written is waited for and recorded
    page_ = std::move(page);
    pageWriter_ = std::thread([this, file] {
        KeepThisThreadOffFileCpus();
        DWORD failure = 0;
        const bool wrote = WriteAll(file, page_, failure);
        if (!CloseHandle(file) && wrote) failure = GetLastError();
        pageFailure_ = failure;
    });
    return true;
}

void OutputFolder::WaitForResultsPage() {
    if (pageWriter_.joinable()) pageWriter_.join();
}

bool OutputFolder::Finish(const std::string& resultsCsv, const std::string& rejected, std::string& error) {
    const auto stage = [&](const char* name, const std::string& contents) {
        std::wstring temporary;
        if (!set_.StageContents(PathIn(folder_, name), contents, error, &temporary)) return false;
        record_ += std::string(name) + " " + FileIndexOf(temporary) + "\n";
        return true;
    };
    if (!stage("results.csv", resultsCsv) || !stage("rejected.txt", rejected)) return false;
    if (pageFile_.empty()) {
        set_.RemoveAtSwitch(PathIn(folder_, "results.html"));
    } else {
        WaitForResultsPage();
        if (pageFailure_ != 0) {
            error = PathIn(folder_, "results.html") + ": cannot write (" + SystemMessage(pageFailure_) + ")";
            return false;
        }
        record_ += "results.html " + FileIndexOf(pageFile_) + "\n";
    }
    for (const EarlierSet& earlier : earlier_) record_ += earlier.name + " " + earlier.identity + "\n";
    // The record last: a switch cut off before it leaves the earlier record, and the journal.
    if (!set_.StageContents(PathIn(folder_, kRecordName), record_, error)) return false;
    return set_.Switch(error);
}
