// An output set: the files and folders one run writes, each first under an exclusive temporary name
// beside its target, then switched in together as the journal (output_journal.h) records it. An
// earlier folder is only moved aside by the switch: removing its files can take longer than the
// whole run, so the caller removes it when that costs nobody a wait (RemoveTree). A run
// that fails before the switch removes what it made and leaves every earlier output as it was; one
// that is killed leaves a journal that the next run naming those outputs completes or undoes
// (RecoverOutputSet). The journal is locked while its run lives, across Wine prefixes too, and can
// be read meanwhile: another run tells from it whether the run alive writes its outputs.
#pragma once

#include "platform/com.h"
#include "tools/host_side/output_journal.h"

#include <string>
#include <vector>

class OutputSet {
public:
    OutputSet() = default;
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;
    // Not switched: what the run made is removed, and its journal.
    ~OutputSet();

    // The journal, a new file at `journalPath`, locked for the run, naming the `outputs` it is to
    // write.
    bool Begin(const std::string& journalPath, const std::vector<std::string>& outputs, std::string& error);
    // A new empty file for `target`, under a temporary name beside it (its path in `temporary`).
    bool StageFile(const std::string& target, std::wstring& temporary, std::string& error);
    // A new file for `target`, open in `file` for the caller to write and close, from any thread.
    bool StageOpenFile(const std::string& target, std::wstring& temporary, HANDLE& file, std::string& error);
    // A new file for `target` holding `contents`; its temporary path in `temporary` when asked for.
    bool StageContents(const std::string& target, const std::string& contents, std::string& error,
                       std::wstring* temporary = nullptr);
    // A new folder for `target`; the earlier one, if any, is moved to `aside` by the switch and left
    // there for the caller.
    bool StageFolder(const std::string& target, std::wstring& temporary, std::wstring& aside, std::string& error);
    // An earlier output that this run does not write: removed at the switch.
    void RemoveAtSwitch(const std::string& target);
    // Every staged output in its target's place, the old files gone and the old folders aside, the
    // journal removed. The switch
    // is recorded before it starts; one that fails half-way is left to the next run to complete.
    bool Switch(std::string& error);

private:
    bool Append(const std::string& text, std::string& error);
    bool Reserve(const std::string& target, bool folder, std::wstring& temporary, HANDLE* file, std::string& error);
    bool Stage(const std::string& target, std::wstring& temporary, HANDLE* file, std::string& error);
    bool TargetFree(const std::string& target, std::string& error) const;
    bool TargetsFree(std::string& error) const;

    HANDLE journal_ = INVALID_HANDLE_VALUE;
    std::wstring journalPath_;
    std::vector<std::wstring> madeFiles_, madeFolders_;
    std::vector<SwitchStep> steps_;
    std::vector<std::string> shown_;  // each step's target as the person named it
    bool recorded_ = false;
};

enum class Recovery {
    kNothing,     // no journal there
    kCompleted,   // the recorded switch is carried out
    kRolledBack,  // no switch was recorded: its temporaries are removed
    kInUse,       // its run is alive, and writes one of the paths asked about
    kNotOurs,     // not a journal of ours: left alone
    kFailed,      // `error` says why; the journal stays for a later run
};

// What a run that ended early left at `journalPath`. With `onlyFor` set, a journal about none of
// those paths (JournalConcerns) is left alone and kNothing returned, whether its run is alive or not.
Recovery RecoverOutputSet(const std::wstring& journalPath, const std::vector<std::string>& onlyFor, std::string& error);

// A random part for temporary names.
unsigned long long RandomNamePart();
