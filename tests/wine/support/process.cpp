#include "tests/wine/support/process.h"

#include <vector>

namespace {
// Far beyond any normal run; only there so that a hung program fails the test instead of the CI.
constexpr DWORD kHungProgramMs = 5 * 60 * 1000;
}  // namespace

DWORD RunProgram(const std::string& commandLine) {
    std::vector<char> command(commandLine.begin(), commandLine.end());
    command.push_back('\0');  // CreateProcessA may write into the command line
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return kProgramNotRun;
    }
    DWORD exitCode = kProgramNotRun;
    if (WaitForSingleObject(process.hProcess, kHungProgramMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &exitCode);
    } else {
        TerminateProcess(process.hProcess, kProgramNotRun);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}
