// printf into the end of a text that grows, for the reports that are built whole and written once.
#pragma once

#include <string>

// Appends what `format` makes of the arguments, cut at 511 characters.
void AppendFormatted(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
