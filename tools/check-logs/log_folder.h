// The submitted logs: every *.log in a folder, by file name in ascending byte order. A folder
// entry named *.log that is not a file is listed as well, so that it is reported as unreadable
// rather than passed over without a word.
#pragma once

#include <string>
#include <vector>

// False with `error` set when the folder cannot be listed.
bool ListLogFiles(const std::string& folder, std::vector<std::string>& names, std::string& error);

// `folder` and `name` joined into a path.
std::string PathIn(const std::string& folder, const std::string& name);

// The whole file in `bytes`: one open, one read, one close, each a request to the Wine server
// under Wine. False with `error` set, in the system's words, when it cannot be read.
bool ReadWholeFile(const std::wstring& path, std::vector<char>& bytes, std::string& error);

// The system's words for an error code, such as "Access denied".
std::string SystemMessage(unsigned long error);
