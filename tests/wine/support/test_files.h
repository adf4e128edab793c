// Files that Wine tests write: in the working directory (the bin dir), or in the directory that
// the environment variable TORVANE_TEST_OUTPUT names, so that a script running a test again
// gets files of its own. Files are kept after the test, for inspection.
#pragma once

#include <string>
#include <vector>

// <output directory>\<name>; the directory is created if needed, the file is not touched.
std::string TestFilePath(const char* name);

// The lines of a text file without their line ends; empty when it cannot be read.
std::vector<std::string> ReadLines(const std::string& path);
