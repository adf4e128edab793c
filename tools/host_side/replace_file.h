// Output files that are never half-written: the new contents go into a temporary file beside the
// target, which then takes the target's place in one move. A failure at any step leaves the
// previous file exactly as it was, and no temporary file behind.
#pragma once

#include <functional>
#include <string>

// The temporary file's path for `path`: in the same folder, so the move stays on one volume.
std::string TemporaryPathFor(const std::string& path);

// Puts the temporary file at `temporary` in the place of `path` (replacing it, written through to
// the disk), or removes it. False with `error` set when the move failed.
bool MoveIntoPlace(const std::string& temporary, const std::string& path, std::string& error);

// Writes the new `path` through `write`, which gets the temporary path and must have closed the
// file when it returns true. Then the file is moved into place; when `write` or the move fails,
// the temporary file is removed and `error` says why, naming `path` wherever it named the
// temporary file.
using FileWriter = std::function<bool(const std::string& temporary, std::string& error)>;
bool ReplaceFileWith(const std::string& path, const FileWriter& write, std::string& error);

// Replaces `path` with `contents`. False with `error` set (naming the path) when it could not.
bool ReplaceFileContents(const std::string& path, const std::string& contents, std::string& error);
