// OUTDIR as one check holds it. The check takes the folder's lock (a second check into it is
// refused, in any Wine prefix), completes a switch that an earlier check left cut off, and then
// touches only outputs that a check of ours wrote: every output it replaces is named, with its file
// identity, in the record `.check-logs` that the check before wrote beside them. An output that
// is not there, or that is a link, is refused, never moved or deleted.
//
// The new outputs (ubn/ with a report and a page per log, results.csv, rejected.txt, results.html
// and the record) are written under temporary names and switched in as one set (output_set.h).
#pragma once

#include "platform/com.h"
#include "tools/host_side/output_set.h"

#include <string>

class OutputFolder {
public:
    enum class Opened { kReady, kInUse, kRefused, kFailed };

    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // OUTDIR, created when missing, made ready for this check. Anything but kReady comes with
    // `error` saying what to do.
    Opened Open(const std::string& folder, std::string& error);
    // The fresh reports' folder that is to take the place of ubn/.
    bool BeginReports(std::string& error);
    // A report or page, by its file name, into the fresh folder.
    bool WriteReport(const std::string& name, const std::string& contents, std::string& error);
    // results.csv, rejected.txt and results.html (none with `resultsPage` null: an earlier one is
    // removed) written, and the whole set switched in.
    bool Finish(const std::string& resultsCsv, const std::string& rejected, const std::string* resultsPage,
                std::string& error);

private:
    // Held from Open until every file of the check is in place or removed: declared before the set,
    // so that it is let go only after the set's own clean-up.
    struct Lock {
        HANDLE file = INVALID_HANDLE_VALUE;
        ~Lock();
    };
    Opened CheckOwnership(std::string& error) const;

    std::string folder_;
    Lock lock_;
    OutputSet set_;
    std::wstring reports_, exactReports_;
    std::string record_;  // the new `.check-logs`, built up as the outputs are staged
};

// The names check-logs writes in OUTDIR.
extern const char kReportsFolderName[];  // "ubn"
