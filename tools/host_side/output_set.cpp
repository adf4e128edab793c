#define _CRT_RAND_S
#include "tools/host_side/output_set.h"

#include "tools/host_side/file_operations.h"
#include "tools/host_side/system_message.h"
#include "tools/host_side/wide_path.h"

#include <cstdlib>

namespace {

// The limit is 16 MiB. A file that ReadSmallFile fails on under this limit is reported as kNotOurs
// and stays where it is.
constexpr DWORD kLargestJournal = 16 * 1024 * 1024;

std::string Failed(const std::string& path, const char* what, DWORD failure) {
    return path + ": " + what + " (" + SystemMessage(failure) + ")";
}

// The journal's run is alive while it holds a lock on a byte far past the journal's end: the
// journal itself stays readable by others.
bool Locked(HANDLE file) {
    // The locked byte is at offset 0x7FFFFFFF00000000; Windows allows a lock past the end of a
    // file. Because the call fails at once instead of waiting, it serves both to take the lock in
    // Begin and to test for a live run in recovery. The system drops the lock when the handle
    // closes or the process ends.
    OVERLAPPED beyondTheEnd{};
    beyondTheEnd.OffsetHigh = 0x7FFFFFFF;
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &beyondTheEnd) != 0;
}

bool Exists(const std::wstring& path) { return KindOfPath(path) != PathKind::kMissing; }

// The recorded steps, each done unless it is done already: a run that completes another's switch
// takes up where it stopped.
bool CarryOut(const std::vector<SwitchStep>& steps, std::string& error) {
    // A replace step counts as done when its staged path is gone, since the move uses it up. If a
    // run stopped after the first of three replacements, a second pass skips that one and does the
    // other two. The first failure ends the pass and leaves the finished steps as they are.
    for (const SwitchStep& step : steps) {
        const std::wstring target = Wide(step.target), staged = Wide(step.staged);
        DWORD failure = 0;
        switch (step.kind) {
            case SwitchStep::Kind::kRemove:
                if (!RemoveFile(target, failure)) {
                    error = Failed(step.target, "an earlier output cannot be removed", failure);
                    return false;
                }
                break;
            case SwitchStep::Kind::kReplaceFile:
                if (Exists(staged) && !MovePath(staged, target, true, failure)) {
                    error = Failed(step.target, "cannot be replaced", failure);
                    return false;
                }
                break;
            case SwitchStep::Kind::kReplaceFolder:
                // A folder cannot be moved over a folder: the old one goes aside first.
                if (!Exists(staged)) break;
                // A run that ended between the two moves left no target but a staged folder: the
                // next pass skips this move and does only the second.
                if (Exists(target) && !MovePath(target, Wide(step.aside), false, failure)) {
                    error = Failed(step.target, "cannot be replaced", failure);
                    return false;
                }
                if (!MovePath(staged, target, false, failure)) {
                    error = Failed(step.target, "cannot be replaced", failure);
                    return false;
                }
                break;
        }
    }
    return true;
}

// After a completed switch the staged names are free again, so what this still finds is the old
// folders set aside, which StageFolder recorded as temporaries. With no switch recorded it finds
// the staged files and folders themselves.
void RemoveRecorded(const JournalRecord& record) {
    DWORD ignored = 0;
    for (const std::string& file : record.temporaryFiles) RemoveFile(Wide(file), ignored);
    for (const std::string& folder : record.temporaryFolders)
        if (Exists(Wide(folder))) RemoveTree(Wide(folder));
}

}  // namespace

// Two 32-bit draws make one 64-bit value. If rand_s fails, the performance counter is combined
// with the process id from bit 40 up, so that two processes reading the same count still differ.
// Reserve tries again when a name is taken.
unsigned long long RandomNamePart() {
    unsigned int high = 0, low = 0;
    if (rand_s(&high) != 0 || rand_s(&low) != 0) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        return static_cast<unsigned long long>(now.QuadPart) ^
               (static_cast<unsigned long long>(GetCurrentProcessId()) << 40);
    }
    return (static_cast<unsigned long long>(high) << 32) | low;
}

// The handle is invalid when Begin never opened a journal or Switch finished, and then there is
// nothing to undo. Once recorded_ is set, the staged files and the journal are what the next run
// needs to complete the switch, so only the handle is closed.
OutputSet::~OutputSet() {
    if (journal_ == INVALID_HANDLE_VALUE) return;
    if (!recorded_) {
        DWORD ignored = 0;
        for (const std::wstring& file : madeFiles_) RemoveFile(file, ignored);
        for (const std::wstring& folder : madeFolders_) RemoveTree(folder);
    }
    // The temporaries go while the lock is still held, so another run sees this one as alive until
    // they are gone. The journal can be deleted only after this close, because its handle does not
    // share delete access.
    CloseHandle(journal_);
    if (!recorded_) {
        DWORD ignored = 0;
        RemoveFile(journalPath_, ignored);
    }
}

bool OutputSet::Begin(const std::string& journalPath, const std::vector<std::string>& outputs, std::string& error) {
    journalPath_ = FullPath(Wide(journalPath));
    CountFileOperation();
    // CREATE_NEW fails when a journal is already there, so an earlier run's record is never
    // overwritten; it has to be recovered first. Others may open the file for reading only.
    journal_ = CreateFileW(journalPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (journal_ == INVALID_HANDLE_VALUE) {
        error = Failed(journalPath, "cannot write", GetLastError());
        return false;
    }
    // From here on a failure leaves the handle open, and the destructor closes it and removes the
    // new journal.
    if (!Locked(journal_)) {
        error = Failed(journalPath, "cannot be locked", GetLastError());
        return false;
    }
    std::string text = JournalHeader();
    // Full paths keep the record meaningful to a run started in another folder.
    for (const std::string& output : outputs) text += JournalOutput(Utf8(FullPath(Wide(output))));
    return Append(text, error);
}

bool OutputSet::Append(const std::string& text, std::string& error) {
    DWORD failure = 0;
    if (WriteAll(journal_, text, failure)) return true;
    error = Failed(Utf8(journalPath_), "cannot write", failure);
    return false;
}

// A name beside the target that nothing holds, recorded before it is made: a run killed between
// the two leaves a record of a name that is free, never an unrecorded temporary. A file is handed
// back open in `file` when it is asked for, else closed.
bool OutputSet::Reserve(const std::string& target, bool folder, std::wstring& temporary, HANDLE* file,
                        std::string& error) {
    const std::string full = Utf8(FullPath(Wide(target)));
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = TemporaryNameFor(full, RandomNamePart());
        temporary = Wide(name);
        // A name already in use is skipped before anything is recorded, so the journal does not
        // claim it.
        if (Exists(temporary)) continue;
        if (!Append(JournalTemporary(name, folder), error)) return false;
        DWORD failure = 0;
        bool made = false;
        if (folder) {
            made = CreateFolder(temporary, failure);
        } else {
            HANDLE created = CreateNewFile(temporary, failure);
            made = created != INVALID_HANDLE_VALUE;
            if (made && file != nullptr)
                *file = created;
            else if (made)
                CloseHandle(created);
        }
        // Only what was really made enters these lists, because the destructor deletes everything
        // in them.
        if (made) {
            (folder ? madeFolders_ : madeFiles_).push_back(temporary);
            return true;
        }
        // Only a name collision is worth another try; any other failure is reported at once.
        if (failure != ERROR_FILE_EXISTS && failure != ERROR_ALREADY_EXISTS) {
            error = Failed(target, "cannot write", failure);
            return false;
        }
        if (!Append(JournalDropped(name), error)) return false;  // taken meanwhile: another's
    }
    error = target + ": cannot write (no free temporary name beside it)";
    return false;
}

bool OutputSet::Stage(const std::string& target, std::wstring& temporary, HANDLE* file, std::string& error) {
    // The target is tested first, so that one that cannot be replaced costs neither a record nor a
    // temporary.
    if (!TargetFree(target, error) || !Reserve(target, false, temporary, file, error)) return false;
    // steps_ and shown_ must grow together: TargetsFree uses shown_[i] to test and name the target
    // of steps_[i].
    steps_.push_back({SwitchStep::Kind::kReplaceFile, Utf8(temporary), Utf8(FullPath(Wide(target))), ""});
    shown_.push_back(target);
    return true;
}

bool OutputSet::StageFile(const std::string& target, std::wstring& temporary, std::string& error) {
    return Stage(target, temporary, nullptr, error);
}

bool OutputSet::StageOpenFile(const std::string& target, std::wstring& temporary, HANDLE& file, std::string& error) {
    file = INVALID_HANDLE_VALUE;
    return Stage(target, temporary, &file, error);
}

bool OutputSet::StageContents(const std::string& target, const std::string& contents, std::string& error,
                              std::wstring* temporary) {
    std::wstring staged;
    HANDLE file = INVALID_HANDLE_VALUE;
    // Once this succeeds the step is queued, even if the write below fails. After a false return
    // the caller must give up the set and not call Switch, which would put the incomplete file in
    // place.
    if (!Stage(target, staged, &file, error)) return false;
    if (temporary != nullptr) *temporary = staged;
    DWORD failure = 0;
    const bool wrote = WriteAll(file, contents, failure);
    const bool closed = CloseHandle(file) != 0;
    if (wrote && closed) return true;
    error = Failed(target, "cannot write", wrote ? GetLastError() : failure);
    return false;
}

bool OutputSet::StageFolder(const std::string& target, std::wstring& temporary, std::wstring& aside,
                            std::string& error) {
    if (!Reserve(target, true, temporary, nullptr, error)) return false;
    // The old folder's place once the new one is in: a name recorded, made only by the switch.
    const std::string full = Utf8(FullPath(Wide(target)));
    const std::string asideName = TemporaryNameFor(full, RandomNamePart());
    if (!Append(JournalTemporary(asideName, true), error)) return false;
    aside = Wide(asideName);
    steps_.push_back({SwitchStep::Kind::kReplaceFolder, Utf8(temporary), full, asideName});
    shown_.push_back(target);
    return true;
}

void OutputSet::RemoveAtSwitch(const std::string& target) {
    // Nothing is touched or journalled yet: the step reaches the journal with the others in
    // Switch, so a run that fails before then keeps this output.
    steps_.push_back({SwitchStep::Kind::kRemove, "", Utf8(FullPath(Wide(target))), ""});
    shown_.push_back(target);
}

// A file can take the target's place: there is none yet, or a file that no other program holds
// open (a results.csv open in a spreadsheet cannot be replaced). Found before the switch starts,
// so that no switch stops half-way for it.
bool OutputSet::TargetFree(const std::string& target, std::string& error) const {
    const std::wstring path = Wide(target);
    const PathKind kind = KindOfPath(path);
    if (kind == PathKind::kMissing) return true;
    if (kind == PathKind::kFolder || kind == PathKind::kLink) {
        error = target + ": cannot be replaced (a folder, not a file)";
        return false;
    }
    // This open is only a probe. It asks for the delete access that replacing a file needs and
    // shares everything itself, so it fails when another program's handle does not share deletion.
    // It is closed at once and reserves nothing.
    HANDLE file = CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = Failed(target, "cannot be replaced", GetLastError());
        return false;
    }
    CloseHandle(file);
    return true;
}

bool OutputSet::TargetsFree(std::string& error) const {
    // Files are tested a second time here, since one that was free when staged may have been
    // opened while the run was working.
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (steps_[i].kind == SwitchStep::Kind::kReplaceFile && !TargetFree(shown_[i], error)) return false;
    return true;
}

bool OutputSet::Switch(std::string& error) {
    if (journal_ == INVALID_HANDLE_VALUE && steps_.empty()) return true;  // a run that writes nothing
    if (!TargetsFree(error)) return false;
    if (!Append(JournalSwitch(steps_), error)) return false;
    FlushFileBuffers(journal_);
    recorded_ = true;
    if (!CarryOut(steps_, error)) {
        error += "; the next run completes the switch";
        return false;
    }
    CloseHandle(journal_);
    journal_ = INVALID_HANDLE_VALUE;
    DWORD failure = 0;
    RemoveFile(journalPath_, failure);
    return true;
}

Recovery RecoverOutputSet(const std::wstring& journalPath, const std::vector<std::string>& onlyFor,
                          std::string& error) {
    // Write sharing is needed because a live run holds the journal open for writing; without it
    // this open would fail instead of reaching the lock test.
    HANDLE file = CreateFileW(journalPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD failure = GetLastError();
        if (failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND) return Recovery::kNothing;
        error = Failed(Utf8(journalPath), "cannot be read", failure);
        return Recovery::kFailed;
    }
    std::string text;
    JournalRecord record;
    const bool ours = ReadSmallFile(file, kLargestJournal, text) && ParseJournal(text, record);
    bool concerned = onlyFor.empty();
    for (const std::string& path : onlyFor) concerned = concerned || JournalConcerns(record, path);
    // Failing to get the lock means that its run still holds it. A file that is not a journal is
    // never locked, as `ours` is tested first.
    const bool alive = ours && !Locked(file);
    CloseHandle(file);  // the lock, if taken, goes with it
    if (!ours) return Recovery::kNotOurs;
    // A run that ended before it recorded anything left only its journal, which no later run would
    // be concerned with: gone with the first one that finds it.
    const bool recordsNothing = record.outputs.empty() && record.temporaryFiles.empty() &&
                                record.temporaryFolders.empty() && record.steps.empty();
    // A live run's journal is left alone even when it records nothing yet, so this test comes
    // before the ones that lead to removal.
    if (alive) return concerned ? Recovery::kInUse : Recovery::kNothing;
    if (!concerned && !recordsNothing) return Recovery::kNothing;
    // If a step fails, the journal and the recorded temporaries stay, and a later call can take up
    // the remaining steps.
    if (record.switching && !CarryOut(record.steps, error)) {
        error += " (completing the switch of an earlier run, recorded in " + Utf8(journalPath) + ")";
        return Recovery::kFailed;
    }
    RemoveRecorded(record);
    DWORD failure = 0;
    RemoveFile(journalPath, failure);
    return record.switching ? Recovery::kCompleted : Recovery::kRolledBack;
}
