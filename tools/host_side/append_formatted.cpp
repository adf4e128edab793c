/*
 * Formats into a fixed stack buffer, then appends that to the string.
 */
#include "tools/host_side/append_formatted.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

void AppendFormatted(std::string& text, const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // vsnprintf returns the untruncated length, so 600 appends 511 characters; a negative result,
    // an error, appends nothing.
    if (length > 0) text.append(line, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof line - 1));
}
