/*
 * Turns a bare file name into a full path under the test output directory, and reads a text file
 * back as lines.
 */
#include "tests/wine/support/test_files.h"

#include "platform/com.h"

#include <cstdio>
#include <fstream>

std::string TestFilePath(const char* name) {
    char directory[MAX_PATH] = ".";
    const DWORD length = GetEnvironmentVariableA("TORVANE_TEST_OUTPUT", directory, MAX_PATH);
    // A length of 0 means unset or empty; MAX_PATH or more means too long, with the buffer's
    // content then undefined, so it is set to "." again.
    if (length == 0 || length >= MAX_PATH) {
        std::snprintf(directory, sizeof directory, ".");
    } else {
        CreateDirectoryA(directory, nullptr);  // fails harmlessly when it exists
    }
    char path[MAX_PATH] = "";
    const std::string relative = std::string(directory) + "\\" + name;
    if (GetFullPathNameA(relative.c_str(), MAX_PATH, path, nullptr) == 0) return relative;
    return path;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
