// Brings the operator's name and number into the module as Karvel does: Load from the log's
// state file when it holds them, else the module's own setup dialog, and then Save so that the
// next run finds them. The dialog is filled in automatically unless a person is to use it.
#pragma once

#include "host/contest_interfaces.h"

#include <functional>
#include <string>

// A new empty file for the state file, under a temporary name beside it, that takes its place with
// the run's other outputs; its path in `temporary`. False with `error` set when it cannot be made.
using StageStateFile = std::function<bool(std::wstring& temporary, std::string& error)>;

struct OperatorSetup {
    std::string statePath;      // structured-storage file; empty: none
    StageStateFile stageState;  // where a new state file is saved (needed with a statePath)
    bool byPerson = false;      // open the dialog for a person instead of filling it in
    std::string name, number;   // what the automatic fill-in enters
};

// What the module holds once the setup is done, and where it came from.
struct OperatorSetupResult {
    std::string name, number;    // the module's sent columns 1 and 2, trailing spaces trimmed
    bool fromStateFile = false;  // loaded from the state file, no dialog: perhaps another log's data
    std::string how;             // for the report: "loaded from FILE (no setup dialog)", ...
};

enum class SetupOutcome {
    kDone,               // ValidateSetup passes
    kModuleUnusable,     // the module lacks an interface, its dialog did not appear or was left unfilled
    kStateFileUnusable,  // the state file was refused, or could not be saved; it is as it was
};

// kDone when ValidateSetup passes at the end; else `error` says why the setup could not be
// completed. A new state file is saved whole into the staged file, which replaces the previous
// one only with the run's other outputs: a failed save leaves the previous file as it was. A
// file that cannot be ours is refused, never loaded or replaced: one that is no structured
// storage, one of another program (other elements and not the module's stream), and one whose
// module stream is empty or refused by the module's Load.
SetupOutcome SetUpOperator(IContest* contest, const OperatorSetup& setup, OperatorSetupResult& result,
                           std::string& error);
