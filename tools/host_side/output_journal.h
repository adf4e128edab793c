// The journal of an output set: the record, kept beside the outputs while a run writes them, of
// every temporary it made and of the switch that puts them in place. The switch is recorded whole
// before it starts, so a run that ends at any moment leaves the earlier outputs, the new ones, or a
// journal from which the next run completes the switch (or, when none was recorded, removes the
// temporaries). Only what a journal records is ever removed.
//
// One line a record, fields split by '|', each path UTF-8 with '%', '|' and control bytes written
// %XX. A last line without its line end was cut off by the end of the run and does not count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SwitchStep {
    enum class Kind { kReplaceFile, kReplaceFolder, kRemove };
    Kind kind = Kind::kReplaceFile;
    std::string staged;  // the new file or folder; empty for kRemove
    std::string target;
    std::string aside;  // kReplaceFolder: where the old folder goes before it is removed
};

struct JournalRecord {
    std::vector<std::string> outputs;                           // what the run is to replace
    std::vector<std::string> temporaryFiles, temporaryFolders;  // made by the run (or about to be)
    std::vector<SwitchStep> steps;                              // the switch, once recorded
    bool switching = false;                                     // the whole switch is recorded
};

// The first line of every journal.
std::string JournalHeader();
// An output the run is to write, recorded when it begins, so that a run alive can be told to be
// about one's outputs before it has made anything.
std::string JournalOutput(const std::string& path);
// A temporary about to be made, and one whose name turned out to be another's (never ours to remove).
std::string JournalTemporary(const std::string& path, bool folder);
std::string JournalDropped(const std::string& path);
// The whole switch, its steps and the line that says they are all there.
std::string JournalSwitch(const std::vector<SwitchStep>& steps);

// False when `text` is no journal of ours. One cut off within its first line recorded nothing.
bool ParseJournal(std::string_view text, JournalRecord& record);

// Whether the journal is about `path`: an output, a step's target, or a temporary made beside it.
bool JournalConcerns(const JournalRecord& record, const std::string& path);

// The temporary name beside `target`: the target's name, ".~" and the random part.
std::string TemporaryNameFor(const std::string& target, unsigned long long random);
