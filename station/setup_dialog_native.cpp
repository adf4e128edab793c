// The native build has no window system: the dialog cannot be shown, as when DialogBoxParam
// fails on Windows, and the fields stay as they are.
#include "station/setup_dialog.h"

INT_PTR ShowSetupDialog(HWND, ContestModule*) { return -1; }
