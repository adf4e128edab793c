#include "tools/score-log/run_outputs.h"

#include "platform/com.h"
#include "tools/host_side/wide_path.h"

#include <set>
#include <utility>

namespace {

// The folder of a full path, with its last separator.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/") + 1); }

// Which of our outputs the run alive writes, for the message.
std::string InUse(const std::wstring& journal) {
    return "the outputs are in use by another run of score-log (its journal: " + Utf8(journal) + ")";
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
    if (!set_.Begin(journal, paths_, error)) return false;
    // Another run that began at the same moment: one of the two stops, neither mixes the set.
    return SettleEarlierRuns(error);
}

// Every journal beside one of our outputs. One about our outputs of a run that is gone is
// completed or undone; one of a run alive means that run writes them now.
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
            const Recovery recovery = RecoverOutputSet(journal, paths_, error);
            if (recovery == Recovery::kFailed) return false;
            if (recovery == Recovery::kInUse) {
                error = InUse(journal);
                return false;
            }
        }
    }
    return true;
}
