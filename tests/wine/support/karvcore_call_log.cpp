/*
 * Deletes any earlier log before naming its path in the environment, so that Calls does not return
 * lines left by a previous run.
 */
#include "tests/wine/support/karvcore_call_log.h"

#include "platform/com.h"
#include "tests/wine/support/test_files.h"

KarvcoreCallLog::KarvcoreCallLog(const char* fileName) : path(TestFilePath(fileName)) {
    DeleteFileA(path.c_str());
    SetEnvironmentVariableA("KARVCORE_CALL_LOG", path.c_str());
}

KarvcoreCallLog::~KarvcoreCallLog() { SetEnvironmentVariableA("KARVCORE_CALL_LOG", nullptr); }

std::vector<std::string> KarvcoreCallLog::Calls() const { return ReadLines(path); }
