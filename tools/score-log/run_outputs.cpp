#include "tools/score-log/run_outputs.h"

#include "platform/com.h"
#include "tools/host_side/wide_path.h"

#include <set>
#include <utility>

namespace {

// The folder of a full path, with its last separator.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/") + 1); }

bool StartsWithoutCase(const std::wstring& text, const std::wstring& start) {
    return text.size() >= start.size() && _wcsnicmp(text.c_str(), start.c_str(), start.size()) == 0;
}

}  // namespace

RunOutputs::RunOutputs(std::vector<std::string> paths) {
    for (const std::string& path : paths)
        if (!path.empty()) paths_.push_back(Utf8(FullPath(Wide(path))));
}

bool RunOutputs::Begin(std::string& error) {
    if (paths_.empty()) return true;
    if (!SettleEarlierRuns(error)) return false;
    const std::string journal = TemporaryNameFor(paths_.front(), RandomNamePart()) + ".journal";
    ownJournal_ = Wide(journal);
    if (!set_.Begin(journal, error)) return false;
    // Another run that began at the same moment: one of the two stops, neither mixes the set.
    return SettleEarlierRuns(error);
}

// Every journal beside one of our outputs. One of a run that is gone and about our outputs is
// completed or undone; one of a run alive that is named after one of our outputs means that run
// writes them now.
bool RunOutputs::SettleEarlierRuns(std::string& error) {
    std::set<std::wstring> folders;
    for (const std::string& path : paths_) folders.insert(FolderOf(Wide(path)));
    for (const std::wstring& folder : folders) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"*.journal").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        std::vector<std::wstring> journals;
        do {
            journals.push_back(folder + found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        for (const std::wstring& journal : journals) {
            if (_wcsicmp(journal.c_str(), ownJournal_.c_str()) == 0) continue;
            bool namedAfterOurs = false;
            for (const std::string& path : paths_) namedAfterOurs |= StartsWithoutCase(journal, Wide(path) + L".~");
            const Recovery recovery = RecoverOutputSet(journal, paths_, error);
            if (recovery == Recovery::kFailed) return false;
            if (recovery == Recovery::kInUse && namedAfterOurs) {
                error = Utf8(journal.substr(0, journal.find(L".~"))) + ": in use by another run of score-log";
                return false;
            }
        }
    }
    return true;
}
