// Paths under which Wine finds a file by its name exactly. A Windows path names files regardless of
// case, so under Wine a file that is not found by its exact name at once (every new one) is looked
// for by comparing its name with every name in its folder: thousands of reports written into one
// folder take quadratic time. Wine's own path to the Unix file system (\\?\unix\...) matches names
// as Linux does, and also spares the translation of the drive path on every open.
#pragma once

#include <string>

// The folder's exact-case path under Wine; elsewhere, or when Wine cannot give one, the folder's
// own path. Either way a path to which a backslash and a file name are added.
std::wstring ExactCasePath(const std::wstring& folder);
