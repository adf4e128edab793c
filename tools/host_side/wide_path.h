// Names as the file system holds them. The programs keep text in UTF-8 and hand every name to
// Windows' wide functions, so that a name outside the ANSI code page (VA2Ĵ.log, Ωresults) is read,
// shown and written as itself, never mapped to a lookalike.
#pragma once

#include <string>

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// The full path, as GetFullPathNameW makes it; the path itself when it has none.
std::wstring FullPath(const std::wstring& path);

// `folder` and `name` joined into a path.
std::string PathIn(const std::string& folder, const std::string& name);
