// What each entry of the log folder is to the check before it is read: a log to read, or left out
// with its reason, so that nothing in LOGDIR passes without a word.
#include "tools/check-logs/folder_entry.h"

#include <gtest/gtest.h>

namespace {

// One folder entry as the listing gives it, with the expected code and its exact words.
struct EntryCase {
    const char* name;
    EntryKind kind;
    unsigned long long size;
    Rejection rejection;
    const char* reason;
};

// A file one byte over 64 of these is reported as 65 MB: the size is rounded up, so the message
// cannot say that 64 MB exceeds 64 MB. An exact 1100 MB stays 1100.
constexpr unsigned long long kMegabyte = 1024 * 1024;

// The ending counts in any case, but it must come last and have a name before it. The folder, the
// link and the fifo have log names and size 0, yet get the reason for their kind and not "empty
// file", so kind is judged before size.
TEST(FolderEntry, EachEntryReadOrLeftOutWithItsReason) {
    const EntryCase cases[] = {
        {"k1a.log", EntryKind::kFile, 100, Rejection::kNone, ""},
        {"K1A.CBR", EntryKind::kFile, 100, Rejection::kNone, ""},
        {"k1a.Txt", EntryKind::kFile, 100, Rejection::kNone, ""},
        {"k1a.log.bak", EntryKind::kFile, 100, Rejection::kNotLogName,
         "not a log's name (a log ends in .log, .cbr or .txt)"},
        {".log", EntryKind::kFile, 100, Rejection::kNotLogName, "not a log's name (a log ends in .log, .cbr or .txt)"},
        {"README", EntryKind::kFile, 100, Rejection::kNotLogName,
         "not a log's name (a log ends in .log, .cbr or .txt)"},
        {"x.log", EntryKind::kFolder, 0, Rejection::kFolder, "a folder, not a log"},
        {"gone.log", EntryKind::kDanglingLink, 0, Rejection::kDanglingLink, "a link that leads nowhere"},
        {"fifo.log", EntryKind::kOther, 0, Rejection::kNotRegularFile, "not a regular file"},
        {"empty.log", EntryKind::kFile, 0, Rejection::kEmpty, "empty file"},
        {"limit.log", EntryKind::kFile, 64 * kMegabyte, Rejection::kNone, ""},
        {"big.log", EntryKind::kFile, 64 * kMegabyte + 1, Rejection::kTooLarge, "too large: 65 MB, the limit is 64 MB"},
        {"huge.log", EntryKind::kFile, 1100 * kMegabyte, Rejection::kTooLarge,
         "too large: 1100 MB, the limit is 64 MB"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand, so an accepted entry passes only if the call clears the reason.
        std::string reason = "left over";
        EXPECT_EQ(ListingRejection({c.name, c.kind, c.size}, reason), c.rejection);
        EXPECT_EQ(reason, c.reason);
    }
}

}  // namespace
