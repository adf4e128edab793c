// What an entry of the log folder is to the check, before a byte of it is read: a log to read, or
// an entry left out at once with its reason, so that every entry of LOGDIR is accounted for in
// results.csv or rejected.txt.
#pragma once

#include "tools/check-logs/contest_entry.h"

#include <cstdint>
#include <string>

enum class EntryKind {
    kFile,
    kFolder,
    kDanglingLink,  // a link that leads nowhere
    kOther,         // a device, a pipe: not a regular file
};

struct ListedEntry {
    std::string name;  // UTF-8, as the folder holds it
    EntryKind kind = EntryKind::kFile;
    unsigned long long size = 0;
    std::int64_t modified = 0;  // the last write time, in the listing's own unit (100 ns)
};

// Sponsors receive logs as .log, .cbr and .txt files, in any case.
bool HasLogName(const std::string& name);

// kNone for an entry to read; else the rejection, with its reason in plain words in `reason`.
Rejection ListingRejection(const ListedEntry& entry, std::string& reason);
