#include "tools/host_side/program_start.h"

#include "platform/com.h"
#include "tools/host_side/wide_path.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

// The C runtime's own split of the command line, as a program's wide argv: the one call of
// shell32.dll that would be left, which under Wine loads a dozen libraries more at every start.
extern "C" int __wgetmainargs(int* count, wchar_t*** arguments, wchar_t*** environment, int expandWildcards,
                              int* startupInfo);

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
    int count = 0, newMode = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    std::vector<std::string> arguments;
    if (__wgetmainargs(&count, &wide, &environment, 0, &newMode) < 0) return arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) arguments.push_back(Utf8(wide[i]));
    return arguments;
}
