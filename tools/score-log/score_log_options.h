// score-log's command line: what it reads, what it writes, and how; and its exit codes.
#pragma once

#include "tools/host_side/module_loader.h"

#include <string>
#include <vector>

enum ExitCode {
    kScored = 0,
    kUnusableLog = 1,  // unreadable, no QSOs, another contest's log; or an output file cannot be written
    kUsage = 2,
    kUnusableModule = 3,      // not registered, or its setup could not be completed
    kScoredWithWarnings = 4,  // scored, but the report ends in warnings
};

struct Options {
    std::string logPath, statePath, sheetPath, jsonPath, htmlPath;
    bool setup = false, showMults = false, allDifferences = false;
    ModuleSource module;  // the torvane.dll beside the program unless --module or --registered
};

// False when the program ends here, with `exitCode`: after the help, or a message on a wrong command line.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, int& exitCode);

// Outputs replace their files: one that names the log, or the other output, would destroy what
// the run reads or writes. False after the message.
bool OutputPathsDistinct(const Options& options);
