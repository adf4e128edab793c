// The submitted logs' folder: every entry in it, by name in ascending byte order, with what it is.
// Nothing in it is passed over: a folder, a link that leads nowhere or a file not named as a log
// is listed too, to be accounted for in rejected.txt.
#pragma once

#include "tools/check-logs/folder_entry.h"

#include <string>
#include <vector>

// False with `error` set when the folder cannot be listed (no such folder, a file, no access).
bool ListLogFolder(const std::string& folder, std::vector<ListedEntry>& entries, std::string& error);
