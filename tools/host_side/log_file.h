// A log file's bytes, read whole as a stranger's file: never more than kMaxLogBytes of it.
#pragma once

#include <string>
#include <vector>

// One open, one read, one close (each a request to the Wine server under Wine). False with `error`
// set, in the system's words, when the file cannot be read or is larger than a log can be. `bytes`
// may come sized already, a buffer made ready by another thread: it is filled from its start.
bool ReadLogFile(const std::wstring& path, std::vector<char>& bytes, std::string& error);
