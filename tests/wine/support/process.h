// Starts a Windows program in the same Wine session and waits for it.
#pragma once

#include "platform/com.h"

#include <string>

constexpr DWORD kProgramNotRun = 0xFFFFFFFF;

// The program's exit code; kProgramNotRun if it could not be started or did not end within
// a few minutes. The program inherits this process's environment and working directory.
DWORD RunProgram(const std::string& commandLine);
