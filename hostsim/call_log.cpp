#include "hostsim/call_log.h"

#include "platform/com.h"

#include <cstdarg>
#include <cstdio>

void RecordCallTo(const char* logVariable, const char* format, ...) {
    // From the process environment, not the C runtime's copy of it: a test may name the file
    // after it started, in the process that loads the stand-in.
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA(logVariable, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    FILE* log = std::fopen(path, "a");  // opened per line, so a crash loses nothing written
    if (log == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(log, format, args);
    va_end(args);
    std::fputc('\n', log);
    std::fclose(log);
}
