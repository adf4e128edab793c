// The name every file about one station is given, before its extension: ubn/CALL.txt and
// ubn/CALL.html are named alike, and no call names a device of Windows.
#pragma once

#include <string>
#include <string_view>

// The call with each '/' as '-' ("VE8/K9TOR/MM" -> "VE8-K9TOR-MM"), and a '_' before a name that
// Windows keeps for a device (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, in any case, with
// or without an extension): "NUL" -> "_NUL".
std::string ReportFileStem(std::string_view call);
