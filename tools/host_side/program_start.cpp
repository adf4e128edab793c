/*
 * Sets the output streams to pass bytes unchanged and converts the wide command line to UTF-8.
 */
#include "tools/host_side/program_start.h"

#include "platform/com.h"
#include "tools/host_side/wide_path.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

void SetUpStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console, so the code page is left alone when both streams
    // are redirected.
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) || GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode))
        SetConsoleOutputCP(CP_UTF8);
}

std::vector<std::string> Utf8Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}
