// The file operations by which the programs change the disk, each counted. For the tests that a
// run ended at any moment leaves whole outputs, TORVANE_END_AT_FILE_OPERATION=k ends the process
// at once, as a kill would, when it is about to make its k-th one; for the tests of two runs at
// once, TORVANE_HOLD_AT_FILE_OPERATION=k says so on stderr there and waits until its standard
// input is closed.
//
// Paths are wide; failures come back as the system's error code, read at once.
#pragma once

#include "platform/com.h"

#include <cstddef>
#include <string>

// Ends or holds the process here when this is the operation a test setting names.
void CountFileOperation();

enum class PathKind {
    kMissing,
    kFile,
    kFolder,
    kLink,  // a symbolic link or junction: never written through, never followed
    kOther,
};
PathKind KindOfPath(const std::wstring& path);

// The whole of an open file of ours that is at most `limit` bytes: false when it is larger or
// cannot be read.
bool ReadSmallFile(HANDLE file, std::size_t limit, std::string& text);

// A new file that no one else has: fails with ERROR_FILE_EXISTS when the name is taken.
HANDLE CreateNewFile(const std::wstring& path, DWORD& failure);
// All of `contents`. A write that takes only part (a disk that filled up, a limit on the file's
// size) is followed by one for the rest, which then fails with its own reason; one that takes
// nothing counts as a full disk.
bool WriteAll(HANDLE file, const std::string& contents, DWORD& failure);
// A new file with `contents`, closed.
bool WriteNewFile(const std::wstring& path, const std::string& contents, DWORD& failure);
bool CreateFolder(const std::wstring& path, DWORD& failure);
// A file moved over another (replacing it in one step) or a folder to a name that is free.
bool MovePath(const std::wstring& from, const std::wstring& to, bool replaceFile, DWORD& failure);
// True when the file is gone, or was never there.
bool RemoveFile(const std::wstring& path, DWORD& failure);
// A folder of ours and everything in it. A link inside is removed as a link, never followed.
void RemoveTree(const std::wstring& path);
