// Whether two paths name one file: the same file on the same volume when both exist (through any
// spelling, link or case), else the same full path, compared as Windows does, without case.
#pragma once

#include <string>

bool NamesSameFile(const std::string& a, const std::string& b);
