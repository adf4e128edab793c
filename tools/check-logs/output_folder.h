// OUTDIR as one check holds it. The check takes the folder's lock (a second check into it is
// refused, in any Wine prefix), completes a switch that an earlier check left cut off, and then
// touches only outputs that a check of ours wrote: every output it replaces is named, with its file
// identity, in the record `.check-logs` that the check before wrote beside them. An output that
// is not there, or that is a link, is refused, never moved or deleted.
//
// The new outputs (ubn/ with a report and a page per log, results.csv, rejected.txt, results.html
// and the record) are written under temporary names and switched in as one set (output_set.h).
//
// The switch moves the earlier ubn/ aside (`ubn.~` and 16 hex digits), and the record names it
// with its identity, as a line of its own: the earlier set, removed once the new one is in place
// and the summary printed, where that makes nobody wait. By the check itself when its OutputFolder
// goes, or, with TORVANE_LEAVE_EARLIER_SET=1 in the environment (./run sets it), by the caller once
// check-logs has ended (tools/check-logs/remove_earlier_sets.sh). An earlier set that a removal cut
// off left is still named there, and the next check names it in its own record in turn.
#pragma once

#include "platform/com.h"
#include "tools/host_side/output_set.h"

#include <map>
#include <string>
#include <thread>
#include <vector>

class OutputFolder {
public:
    enum class Opened { kReady, kInUse, kRefused, kFailed };

    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    // The earlier sets removed, unless the caller removes them; the lock let go.
    ~OutputFolder();

    // OUTDIR, created when missing, made ready for this check. Anything but kReady comes with
    // `error` saying what to do.
    Opened Open(const std::string& folder, std::string& error);
    // The fresh reports' folder that is to take the place of ubn/.
    bool BeginReports(std::string& error);
    // A report or page, by its file name, into the fresh folder.
    bool WriteReport(const std::string& name, const std::string& contents, std::string& error);
    // results.html staged now and written by a thread of its own beside the reports still being
    // written: it is the check's largest file (12 MB at 10,000 logs), and its writing is the
    // kernel's copy, which another CPU can do. Finish waits for it.
    bool BeginResultsPage(std::string page, std::string& error);
    // results.csv and rejected.txt written, results.html once its writing is over (an earlier one
    // removed if the check began none), and the whole set switched in.
    bool Finish(const std::string& resultsCsv, const std::string& rejected, std::string& error);

private:
    // Held from Open until every file of the check is in place or removed: declared before the set,
    // so that it is let go only after the set's own clean-up.
    struct Lock {
        HANDLE file = INVALID_HANDLE_VALUE;
        ~Lock();
    };
    // An earlier reports folder moved aside, by its name in OUTDIR, and its identity.
    struct EarlierSet {
        std::string name, identity;
    };
    Opened CheckOwnership(std::map<std::string, std::string>& identities, std::string& error) const;
    void KeepEarlierSets(const std::map<std::string, std::string>& identities);
    bool IsEarlierSet(const EarlierSet& earlier) const;

    std::string folder_;
    Lock lock_;
    OutputSet set_;
    std::wstring reports_, exactReports_;
    std::string record_;               // the new `.check-logs`, built up as the outputs are staged
    std::string earlierReports_;       // the identity of the ubn/ there is, if any
    std::vector<EarlierSet> earlier_;  // what is left to remove, as the record names it
    // results.html as BeginResultsPage left it: written by pageWriter_ into pageFile_, which is
    // closed when it is done; pageFailure_ then says how it went.
    std::string page_;
    std::wstring pageFile_;
    std::thread pageWriter_;
    DWORD pageFailure_ = 0;
    void WaitForResultsPage();
};

// The names check-logs writes in OUTDIR.
extern const char kReportsFolderName[];  // "ubn"
