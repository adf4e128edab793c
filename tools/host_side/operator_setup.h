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

// True when ValidateSetup passes at the end. `how` tells where the data came from; `error` why
// the setup could not be completed.
bool SetUpOperator(IContest* contest, const OperatorSetup& setup, std::string& how, std::string& error);

// True when SetUpOperator's `how` says the operator's data was loaded from the state file.
bool LoadedFromStateFile(const std::string& how);
