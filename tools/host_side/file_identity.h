// Whether two paths name one file or folder, and whether a folder lies within another: by the
// file system's identity of each (through any spelling, link or case), not by the text of the paths.
#pragma once

#include <string>

// The same file on the same volume when both exist, else the same full path, compared as Windows
// does, without case.
bool NamesSameFile(const std::string& a, const std::string& b);

// Whether `inner` is `outer` or lies somewhere inside it: `inner` or one of the folders above it
// is `outer`. Either may not exist yet; a path that does not exist is within nothing.
bool IsSameOrWithin(const std::string& inner, const std::string& outer);

// The file system's identity of what `path` names (volume and file index), as text; empty when
// it cannot be opened. It stays with a file or folder when it is moved on its volume.
std::string FileIndexOf(const std::wstring& path);
