/*
 * Sorts out directory entries by kind, name and size alone, and words the reason for each one it
 * turns down.
 */
#include "tools/check-logs/folder_entry.h"

#include "tools/host_side/cabrillo_reader.h"

bool HasLogName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // The last dot counts, so "field.day.LOG" has the suffix "log", while a name without a dot has
    // none.
    if (dot == std::string::npos || dot == 0) return false;  // ".log" is a name with no log in it
    std::string suffix = name.substr(dot + 1);
    for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return suffix == "log" || suffix == "cbr" || suffix == "txt";
}

Rejection ListingRejection(const ListedEntry& entry, std::string& reason) {
    switch (entry.kind) {
        case EntryKind::kFolder: reason = "a folder, not a log"; return Rejection::kFolder;
        case EntryKind::kDanglingLink: reason = "a link that leads nowhere"; return Rejection::kDanglingLink;
        case EntryKind::kOther: reason = "not a regular file"; return Rejection::kNotRegularFile;
        case EntryKind::kFile: break;
    }
    // Kind is settled before name and name before size: a folder "x.log" is reported as a folder,
    // and an empty "notes.doc" as not a log's name.
    if (!HasLogName(entry.name)) {
        reason = "not a log's name (a log ends in .log, .cbr or .txt)";
        return Rejection::kNotLogName;
    }
    if (entry.size == 0) {
        reason = "empty file";
        return Rejection::kEmpty;
    }
    // A file of exactly kMaxLogBytes is still read.
    if (entry.size > kMaxLogBytes) {
        reason = TooLargeForALog(entry.size);
        return Rejection::kTooLarge;
    }
    reason.clear();
    return Rejection::kNone;
}
