// Makes the KARVCORE stand-in record its calls, for as long as this object lives: it names a
// fresh file in KARVCORE_CALL_LOG, which this process and the programs it starts inherit.
#pragma once

#include <string>
#include <vector>

class KarvcoreCallLog {
public:
    explicit KarvcoreCallLog(const char* fileName);  // a file of TestFilePath(), emptied
    ~KarvcoreCallLog();                              // stops the recording; the file stays
    KarvcoreCallLog(const KarvcoreCallLog&) = delete;
    KarvcoreCallLog& operator=(const KarvcoreCallLog&) = delete;

    // One line per call, in order, e.g. "UnregisterContestModule clsid={...}".
    std::vector<std::string> Calls() const;

    const std::string path;
};
