// Brings the operator's name and number into the module as Karvel does: Load from the log's
// state file when it holds them, else the module's own setup dialog, and then Save so that the
// next run finds them. The dialog is filled in automatically unless a person is to use it.
#pragma once

#include "host/contest_interfaces.h"

#include <string>

struct OperatorSetup {
    std::string statePath;     // structured-storage file; empty: none
    bool byPerson = false;     // open the dialog for a person instead of filling it in
    std::string name, number;  // what the automatic fill-in enters
};

// What the module holds once the setup is done, and where it came from.
struct OperatorSetupResult {
    std::string name, number;    // the module's sent columns 1 and 2, trailing spaces trimmed
    bool fromStateFile = false;  // loaded from the state file, no dialog: perhaps another log's data
    std::string how;             // for the report: "loaded from FILE (no setup dialog)", ...
};

// True when ValidateSetup passes at the end. `error` says why the setup could not be completed.
// A state file is replaced only by a complete new one: a failed save leaves the previous file as
// it was. A structured-storage file that holds other elements and not the module's stream
// belongs to another program and is refused, never loaded or replaced.
bool SetUpOperator(IContest* contest, const OperatorSetup& setup, OperatorSetupResult& result, std::string& error);
