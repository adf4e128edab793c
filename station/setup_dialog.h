// The operator setup dialog, resource 104: name in control 1003, number in 1004.
#pragma once

#include "platform/com.h"

class ContestModule;

// Runs the modal dialog on `module`'s fields. Returns 1 after OK, 2 after Cancel, or the
// failure value of a dialog that could not be shown.
INT_PTR ShowSetupDialog(HWND parent, ContestModule* module);
