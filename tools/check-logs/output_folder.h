// The check's outputs, each whole or not at all. The reports are written into a fresh folder
// beside ubn/, which then takes the place of the old ubn/ in two moves: ubn/ never holds a
// half-written report, nor a report left over from an earlier check of other logs, and one move
// for the folder instead of one per report keeps thousands of reports quick to write. results.csv
// and rejected.txt each replace their file in one move (ReplaceFileContents).
#pragma once

#include <string>

// The output folder, and every missing one above it. False with `error` set when it cannot be made.
bool CreateOutputFolder(const std::string& folder, std::string& error);

// An output of an earlier check that this one does not write and that would no longer agree with
// the others, such as results.html: removed. True when it is gone or was never there.
bool RemoveEarlierOutput(const std::string& path, std::string& error);

class ReportFolder {
public:
    ReportFolder() = default;
    ReportFolder(const ReportFolder&) = delete;
    ReportFolder& operator=(const ReportFolder&) = delete;
    // A folder begun and never committed is removed with what was written into it.
    ~ReportFolder();

    // Starts the fresh folder that is to take the place of `target`.
    bool Begin(const std::string& target, std::string& error);
    // A report, by its file name, into the fresh folder.
    bool Write(const std::string& name, const std::string& contents, std::string& error);
    // The fresh folder takes the place of the target; the old one is removed.
    bool Commit(std::string& error);

private:
    std::string target_, fresh_;
    std::wstring exactFresh_;
};
